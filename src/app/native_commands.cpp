/*
 * Connects the command table to the host's services: login start, monitors, game detection and
 * screen capture. Each call wraps the app in a short-lived HostServices and goes through
 * commands::dispatch. Captured frames leave by the frame socket when there is one, otherwise by
 * BridgeFrameSink, which queues them for the main thread and holds the capture thread back while
 * too many are waiting.
 */
#include "src/app/native_commands.h"

#include "src/core/capture/capture_sources.h"
#include "src/core/capture/capture_threads.h"
#include "src/core/capture/platform_screen_capture.h"
#include "src/core/command_table.h"
#include "src/core/game_detection.h"
#include "src/platform/autostart/platform_autostart.h"
#include "src/platform/framework/platform_bridge.h"
#include "src/platform/framework/platform_frame_socket.h"
#include "src/platform/framework/platform_webview_window.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brivan {
namespace {

using namespace std::chrono_literals;

// Channel messages through the page bridge, where there is no frame socket:
// base64 over the web channel, posted to the main thread. At most a few
// frames are on their way at once.
class BridgeFrameSink final : public capture::FrameSink {
 public:
  // Made on the main thread, where the window lives.
  BridgeFrameSink(platform::WebviewWindow *window, int channelId) : window_(window), channelId_(channelId) {
    // openFrameSink passes null when its window is not a web view window. The sink then starts out
    // gone, and both waitWritable and send return false.
    if (!window) {
      state_->gone = true;
      return;
    }
    // Captures the shared state, not the sink, because the window may outlive the sink.
    QObject::connect(window, &QObject::destroyed, [state = state_] {
      state->gone = true;
      state->cv.notify_all();
    });
  }

  // True means there is room, but reserves nothing. `wanted` is asked only while the queue is
  // full.
  bool waitWritable(const std::function<bool()> &wanted) override {
    std::unique_lock lock(state_->m);
    // A busy main thread holds the capture back, for as long as it is wanted.
    while (state_->inFlight >= kMaxInFlight && !state_->gone) {
      if (!wanted()) return false;
      // Nothing signals the condition when `wanted` turns false, so the wait ends every 50 ms to
      // ask again.
      state_->cv.wait_for(lock, 50ms);
    }
    return !state_->gone;
  }

  // Does not check the limit itself, so call waitWritable first. With two frames under way this
  // makes three, and the next wait blocks until one is handled. True means queued, not delivered.
  bool send(const QByteArray &message) override {
    if (state_->gone) return false;
    {
      // Counted before posting; otherwise the main thread could lower the count first and take it
      // below zero.
      std::lock_guard lock(state_->m);
      ++state_->inFlight;
    }
    // Posted to the application, which outlives every window; the window
    // itself is looked at only on the main thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [window = window_, id = channelId_, message, state = state_] {
          // The pointer turns null once the window is destroyed. The frame is then dropped, but
          // the count still goes down, or its slot would stay taken.
          if (window) window->bridge().sendChannelBytes(id, message);
          {
            std::lock_guard lock(state->m);
            --state->inFlight;
          }
          state->cv.notify_all();
        },
        Qt::QueuedConnection);
    return true;
  }

 private:
  static constexpr int kMaxInFlight = 3;
  struct State {
    std::mutex m;
    std::condition_variable cv;
    int inFlight = 0;
    std::atomic<bool> gone{false};
  };
  QPointer<platform::WebviewWindow> window_;
  const int channelId_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class HostServices final : public commands::NativeServices {
 public:
  explicit HostServices(platform::App &app) : app_(app) {}

  std::optional<bool> autostartEnabled() override {
    auto *autostart = app_.facility<platform::AutostartFacility>();
    // No value means the facility is missing, which differs from "off".
    return autostart ? autostart->isEnabled() : std::nullopt;
  }

  platform::OpResult setAutostart(bool enabled) override {
    auto *autostart = app_.facility<platform::AutostartFacility>();
    if (!autostart) return QStringLiteral("start at login is not available");
    return enabled ? autostart->enable() : autostart->disable();
  }

  std::optional<platform::Monitor> primaryMonitor() override { return app_.primaryMonitor(); }

  QString detectRunningGames() override { return detect_running_games(); }

  QString captureSources() override {
    const std::unique_ptr<platform::ScreenCapture> capture = platform::makeScreenCapture();
    return capture::jsonText(capture::get_capture_sources(*capture));
  }

  std::shared_ptr<capture::FrameSink> openFrameSink(platform::Window *window, int channelId) override {
    if (platform::FrameSocket *socket = platform::frameSocket()) return socket->openSink(channelId);
    return std::make_shared<BridgeFrameSink>(dynamic_cast<platform::WebviewWindow *>(window), channelId);
  }

  bool startCaptureThread(capture::CaptureJob job) override {
    // The screen capture object is made, used and destroyed on the capture thread. The lambda
    // holds only the job, not `this`, because the services object is gone once the command has
    // been dispatched.
    return capture::startCaptureThread([job = std::move(job)]() mutable {
      const std::unique_ptr<platform::ScreenCapture> capture = platform::makeScreenCapture();
      capture::run_capture_loop(std::move(job), *capture);
    });
  }

  void pause(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }

 private:
  platform::App &app_;
};

}  // namespace

bool dispatch_native_command(platform::App &app, platform::CommandCall &call) {
  HostServices services(app);
  return commands::dispatch(services, call);
}

}  // namespace brivan
