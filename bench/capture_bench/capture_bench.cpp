// Capture speed on a 1920 x 1080 X display: the host's cost per frame (grab,
// encode, send to a WebSocket reader) beside a raw shared-memory grab and a
// raw JPEG encode of the same frame, the rate the host sustains, and its CPU
// share at 30 fps. Prints one "name: value" line per figure. Each stage has a
// deadline (BENCH_CAPTURE_DEADLINE_S, default 60 s): past it the bench says
// what it was waiting for and exits with status 2.
#include "src/core/capture/capture_control.h"
#include "src/core/capture/capture_loop.h"
#include "src/core/capture/frame_encoder.h"
#include "src/core/capture/platform_screen_capture.h"
#include "src/core/capture/thumbnail.h"
#include "src/platform/framework/platform_frame_socket.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>

#include <turbojpeg.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

using namespace brivan;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 120;

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Paints the root with something like a desktop: smooth gradients with
// busy, text-like patches, so the encoder has real work.
void paintDesktop(xcb_connection_t *c, xcb_screen_t *s) {
  const int w = s->width_in_pixels, h = s->height_in_pixels;
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, s->root, 0, nullptr);
  const int rows = 32;
  std::vector<uint8_t> strip(std::size_t(w) * rows * 4);
  uint32_t seed = 12345;
  for (int y0 = 0; y0 < h; y0 += rows) {
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t *p = &strip[(std::size_t(y) * w + x) * 4];
        const int gy = y0 + y;
        // Windows of text on a gradient wallpaper: dark glyph-like specks in
        // lines on white, which is what makes a desktop frame dear to encode.
        const bool window = ((x / 480) + (gy / 360)) % 2 == 0 && x % 480 > 20 && gy % 360 > 30;
        const bool textLine = gy % 18 < 11 && x % 480 > 40 && x % 480 < 440;
        seed = (uint32_t(x / 2) * 73856093u) ^ (uint32_t(gy / 2) * 19349663u);
        seed = seed * 1664525u + 1013904223u;
        const bool ink = window && textLine && (seed >> 24) < 90;
        if (window) {
          const uint8_t v = ink ? 30 : 250;
          p[0] = p[1] = p[2] = v;
        } else {
          p[0] = uint8_t(x * 255 / w);
          p[1] = uint8_t(gy * 255 / h);
          p[2] = 128;
        }
        p[3] = 0;
      }
    }
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, gc, uint16_t(w), uint16_t(rows), 0, int16_t(y0), 0, 24,
                  uint32_t(strip.size()), strip.data());
  }
  xcb_free_gc(c, gc);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// A plain shared-memory grab of the root and a plain encode of that frame.
class RawPath {
 public:
  RawPath(xcb_connection_t *c, xcb_screen_t *s) : c_(c), s_(s) {
    const std::size_t bytes = std::size_t(s->width_in_pixels) * s->height_in_pixels * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    data_ = static_cast<uint8_t *>(shmat(id, nullptr, 0));
    shmctl(id, IPC_RMID, nullptr);
    seg_ = xcb_generate_id(c);
    xcb_shm_attach(c, seg_, uint32_t(id), 0);
    tj_ = tjInitCompress();
  }
  ~RawPath() {
    tjDestroy(tj_);
    xcb_shm_detach(c_, seg_);
    xcb_flush(c_);
    shmdt(data_);
  }
  // Milliseconds of one grab and of one encode; the JPEG's size.
  void frame(double &grabMs, double &encodeMs, std::size_t &bytes) {
    const int w = s_->width_in_pixels, h = s_->height_in_pixels;
    const auto t0 = Clock::now();
    free(xcb_shm_get_image_reply(
        c_, xcb_shm_get_image(c_, s_->root, 0, 0, uint16_t(w), uint16_t(h), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, seg_, 0),
        nullptr));
    const auto t1 = Clock::now();
    unsigned char *jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj_, data_, w, w * 4, h, TJPF_BGRX, &jpeg, &size, TJSAMP_444, 85, 0);
    const auto t2 = Clock::now();
    tjFree(jpeg);
    grabMs = ms(t1 - t0);
    encodeMs = ms(t2 - t1);
    bytes = size;
  }

 private:
  xcb_connection_t *c_;
  xcb_screen_t *s_;
  uint8_t *data_ = nullptr;
  xcb_shm_seg_t seg_ = 0;
  tjhandle tj_ = nullptr;
};

// Ends the bench when one stage takes longer than its deadline, naming what
// it waited for, so a capture that never gets going cannot hold a run forever.
class Deadline {
 public:
  explicit Deadline(std::chrono::seconds limit) : limit_(limit), watcher_([this] { watch(); }) {}
  ~Deadline() {
    {
      std::lock_guard lock(m_);
      over_ = true;
    }
    cv_.notify_all();
    watcher_.join();
  }
  // A new stage begins: the clock starts again.
  void waitingFor(const char *what) {
    std::lock_guard lock(m_);
    what_ = what;
    since_ = Clock::now();
  }

 private:
  void watch() {
    std::unique_lock lock(m_);
    while (!over_) {
      const auto due = since_ + limit_;
      if (Clock::now() >= due) {
        std::fprintf(stderr, "capture: no progress for %lld s while waiting for %s\n",
                     static_cast<long long>(limit_.count()), what_);
        std::fflush(stdout);
        std::_Exit(2);
      }
      cv_.wait_until(lock, due);
    }
  }

  const std::chrono::seconds limit_;
  std::mutex m_;
  std::condition_variable cv_;
  const char *what_ = "the X display";
  Clock::time_point since_ = Clock::now();
  bool over_ = false;
  std::thread watcher_;
};

std::chrono::seconds deadlineFromEnvironment() {
  const char *given = std::getenv("BENCH_CAPTURE_DEADLINE_S");
  const long seconds = given ? std::strtol(given, nullptr, 10) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

// The page's end of a channel: counts what arrives and answers each frame, as
// the page's bridge does, so that the capture may send the next.
struct Reader {
  QWebSocket socket{QString::fromLatin1(platform::kFrameSocketOrigin)};
  std::atomic<int> frames{0};
  std::atomic<bool> connected{false};
  explicit Reader(const platform::FrameSocket &server, int channel) {
    QObject::connect(&socket, &QWebSocket::connected, [this] { connected = true; });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray &) {
      ++frames;
      socket.sendTextMessage(QStringLiteral("1"));
    });
    QUrl url(server.url());
    QUrlQuery q;
    q.addQueryItem("token", server.token());
    q.addQueryItem("channel", QString::number(channel));
    url.setQuery(q);
    socket.open(url);
  }
};

// Runs the event loop, waking every few milliseconds, until `done`.
void spinUntil(const std::function<bool()> &done) {
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  tick.start(2);
  if (!done()) loop.exec();
}

void spinFor(std::chrono::milliseconds d) {
  const auto end = Clock::now() + d;
  spinUntil([&] { return Clock::now() >= end; });
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // Each figure reaches a reader on a pipe as soon as it is known.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Deadline deadline(deadlineFromEnvironment());
  int screenNumber = 0;
  xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  paintDesktop(c, screen);
  std::printf("screen: %dx%d\n", screen->width_in_pixels, screen->height_in_pixels);

  auto server = platform::startFrameSocket();
  if (!server) {
    std::fprintf(stderr, "the frame socket could not listen\n");
    return 1;
  }

  // The host's cycle without pacing (grab, encode, send to the reader),
  // alternating with the raw grab and encode so both see the same machine.
  {
    deadline.waitingFor("the frame socket's reader to connect");
    Reader reader(*server, 1);
    auto sink = server->openSink(1);
    spinUntil([&] { return reader.connected.load(); });
    deadline.waitingFor("the unpaced frames to reach the reader");
    std::vector<double> cycles, grabs, encodes, hostGrabs, hostEncodes, hostSends;
    std::size_t jpegBytes = 0;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      RawPath raw(c, screen);
      auto capture = platform::makeScreenCapture();
      const auto monitor = capture->listMonitors()->front();
      capture::FrameEncoder encoder;
      for (int i = 0; i < kFrames; ++i) {
        double g = 0, e = 0;
        raw.frame(g, e, jpegBytes);
        grabs.push_back(g);
        encodes.push_back(e);
        const auto t0 = Clock::now();
        const auto image = capture->grabMonitor(monitor);
        const auto t1 = Clock::now();
        const QByteArray jpeg = encoder.encode(*image);
        const auto t2 = Clock::now();
        sink->waitWritable([] { return true; });
        sink->send(jpeg);
        const auto t3 = Clock::now();
        cycles.push_back(ms(t3 - t0));
        hostGrabs.push_back(ms(t1 - t0));
        hostEncodes.push_back(ms(t2 - t1));
        hostSends.push_back(ms(t3 - t2));
      }
      done = true;
    });
    spinUntil([&] { return done.load() && reader.frames.load() == kFrames; });
    worker.join();
    const double host = median(cycles), grab = median(grabs), encode = median(encodes);
    std::printf("raw_shm_grab_ms: %.2f\n", grab);
    std::printf("raw_jpeg_encode_ms: %.2f\n", encode);
    std::printf("jpeg_frame_kb: %.0f\n", double(jpegBytes) / 1024.0);
    std::printf("host_frame_ms: %.2f\n", host);
    std::printf("host_grab_ms: %.2f\n", median(hostGrabs));
    std::printf("host_encode_ms: %.2f\n", median(hostEncodes));
    std::printf("host_send_ms: %.2f\n", median(hostSends));
    std::printf("host_vs_raw_ratio: %.2f\n", host / (grab + encode));
    std::printf("host_capacity_fps: %.1f\n", 1000.0 / host);
  }

  // One source-picker thumbnail of the whole screen.
  {
    deadline.waitingFor("the screen thumbnails");
    auto capture = platform::makeScreenCapture();
    const auto monitor = capture->listMonitors()->front();
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
      const auto t0 = Clock::now();
      const QString url = capture::make_thumbnail(*capture->grabMonitor(monitor));
      times.push_back(ms(Clock::now() - t0));
    }
    std::printf("screen_thumbnail_ms: %.2f\n", median(times));
  }

  // The real capture loop, paced, as start_capture runs it.
  const auto paced = [&](quint32 fps, std::chrono::milliseconds span, int channel) {
    deadline.waitingFor("the paced capture's reader to connect");
    Reader reader(*server, channel);
    capture::CaptureJob job;
    job.sourceType = QStringLiteral("screen");
    job.sourceId = 0;
    job.interval = capture::frameInterval(fps);
    job.sink = server->openSink(channel);
    spinUntil([&] { return reader.connected.load(); });
    job.generation = capture::beginHandOver();
    capture::resumeCapture();
    std::thread thread([job] {
      auto capture = platform::makeScreenCapture();
      capture::run_capture_loop(job, *capture);
    });
    deadline.waitingFor("the paced capture's frames");
    spinFor(std::chrono::milliseconds(500));  // settle
    const int before = reader.frames.load();
    // The reader stands for the page, which runs in another process: its
    // thread's time is not the host's.
    const double cpu0 = cpuSeconds(), reader0 = threadCpuSeconds();
    const auto t0 = Clock::now();
    spinFor(span);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = (cpuSeconds() - cpu0) - (threadCpuSeconds() - reader0);
    const int got = reader.frames.load() - before;
    deadline.waitingFor("the paced capture to stop");
    capture::stopCapture();
    thread.join();
    return std::pair{got / wall, cpu / wall};
  };
  const auto [fps60, cpu60] = paced(60, std::chrono::milliseconds(3000), 2);
  std::printf("sustained_fps_at_fps_60: %.1f\n", fps60);
  const auto [fpsMax, cpuMax] = paced(2000, std::chrono::milliseconds(3000), 3);
  std::printf("sustained_fps_at_fps_2000: %.1f\n", fpsMax);
  std::printf("cpu_cores_at_fps_2000: %.2f\n", cpuMax);
  const auto [fps30, cpu30] = paced(30, std::chrono::milliseconds(5000), 4);
  std::printf("sustained_fps_at_fps_30: %.1f\n", fps30);
  std::printf("host_cpu_cores_at_30fps: %.2f\n", cpu30);
  (void)cpu60;
  xcb_disconnect(c);
  return 0;
}
