// The X11 capture against a private Xvfb display with openbox.
#include "src/core/capture/capture_sources.h"
#include "src/core/capture/frame_encoder.h"
#include "src/core/capture/platform_screen_capture.h"
#include "tests/host/linux/private_xvfb.h"

#include <QImage>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace brivan;

namespace {

pid_t spawn(std::vector<std::string> args, int stdoutFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Ends with the test however the test ends, so no display outlives it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    std::vector<char *> argv;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int run(std::vector<std::string> args) {
  const pid_t pid = spawn(std::move(args));
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Windows made by the test, on a connection of its own.
class Windows {
 public:
  Windows() {
    c_ = xcb_connect(nullptr, nullptr);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  }
  ~Windows() { xcb_disconnect(c_); }

  xcb_atom_t atom(const char *name) {
    auto *r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r->atom;
    free(r);
    return a;
  }

  // An undecorated window filled with `rgb`, so that its frame is its own size.
  xcb_window_t create(const std::string &title, int x, int y, int w, int h, uint32_t rgb) {
    const xcb_window_t id = xcb_generate_id(c_);
    const uint32_t values[] = {rgb};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, id, screen_->root, int16_t(x), int16_t(y), uint16_t(w), uint16_t(h), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_BACK_PIXEL, values);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                        uint32_t(title.size()), title.data());
    const uint32_t motif[5] = {2, 0, 0, 0, 0};  // decorations: none
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom("_MOTIF_WM_HINTS"), atom("_MOTIF_WM_HINTS"), 32, 5, motif);
    // Ask for the place given, not one the window manager picks.
    uint32_t hints[18] = {};
    hints[0] = 1 | 2 | 4 | 8;  // USPosition | USSize | PPosition | PSize
    hints[1] = uint32_t(x);
    hints[2] = uint32_t(y);
    hints[3] = uint32_t(w);
    hints[4] = uint32_t(h);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c_, id);
    xcb_flush(c_);
    created_.push_back(id);
    return id;
  }

  void minimize(xcb_window_t id) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = atom("WM_CHANGE_STATE");
    e.data.data32[0] = 3;  // IconicState
    xcb_send_event(c_, 0, screen_->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(c_);
  }

  void destroy(xcb_window_t id) {
    xcb_destroy_window(c_, id);
    xcb_flush(c_);
  }

  // Waits until the window manager lists exactly `ids` (in any state) and each
  // of `settled` is where its own size puts it.
  void settle(const std::vector<xcb_window_t> &ids, std::function<bool(platform::ScreenCapture &)> ready) {
    auto capture = platform::makeScreenCapture();
    for (;;) {
      const auto windows = capture->listWindows();
      std::vector<xcb_window_t> listed;
      if (windows) {
        for (const auto &w : *windows) listed.push_back(xcb_window_t(w.handle));
      }
      if (listed == ids && ready(*capture)) return;
      usleep(20000);
    }
  }

 private:
  xcb_connection_t *c_;
  xcb_screen_t *screen_;
  std::vector<xcb_window_t> created_;
};

// Xvfb of 1920 x 1080 with openbox, for the whole test program.
class Desktop : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string display = brivan::testing::startPrivateXvfb("1920x1080x24", xvfb_);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    setenv("DISPLAY", display.c_str(), 1);
    // Up once it has announced itself as the window manager. On a loaded
    // machine it may end before that: it is started once more, and neither
    // wait, nor any one question to it, lasts for ever.
    bool up = false;
    for (int attempt = 0; attempt < 2 && !up; ++attempt) {
      brivan::testing::stopProcess(openbox_);
      openbox_ = spawn({"openbox", "--sm-disable"});
      for (int tries = 0; tries < 1500 && !up; ++tries) {
        up = run({"timeout", "5", "wmctrl", "-m"}) == 0;
        if (!up) usleep(20000);
      }
    }
    ASSERT_TRUE(up) << "openbox did not come up as the window manager";
    // And managing windows once a probe has come and gone through its list.
    // A probe mapped while the window manager is still starting may slip past
    // it; such a probe is replaced by a fresh one.
    windows = new Windows;
    for (bool managed = false; !managed;) {
      const xcb_window_t probe = windows->create("probe", 0, 0, 200, 200, 0);
      auto capture = platform::makeScreenCapture();
      for (int i = 0; i < 50 && !managed; ++i) {
        const auto list = capture->listWindows();
        managed = list && list->size() == 1 && list->front().handle == probe;
        usleep(20000);
      }
      windows->destroy(probe);
    }
    windows->settle({}, [](platform::ScreenCapture &) { return true; });
  }

  // One connection for the whole run, so window ids are never reused.
  static inline Windows *windows = nullptr;

  void TearDown() override {
    delete windows;
    windows = nullptr;
    brivan::testing::stopProcess(openbox_);
    brivan::testing::stopProcess(xvfb_);
  }

 private:
  pid_t xvfb_ = -1;
  pid_t openbox_ = -1;
};

const platform::CaptureWindow *find(const std::vector<platform::CaptureWindow> &list, xcb_window_t id) {
  for (const auto &w : list) {
    if (w.handle == id) return &w;
  }
  return nullptr;
}

}  // namespace

TEST(X11Capture, ScreensWindowsFiltersAndThumbnails) {
  Windows &x = *Desktop::windows;
  struct Spec {
    const char *title;
    int x, y, w, h;
    bool listed;
  };
  const Spec specs[] = {
      {"Editor", 100, 100, 1366, 768, true},
      {"Brivan", 200, 150, 400, 300, false},
      {"Chat - Brivan", 210, 160, 400, 300, false},
      {"about brivan", 50, 900, 100, 100, true},
      {"narrow", 300, 300, 99, 400, false},
      {"short", 320, 320, 400, 99, false},
      {"", 340, 340, 300, 300, false},
      {"minimised", 360, 360, 300, 300, false},
  };
  std::vector<xcb_window_t> ids;
  for (const Spec &s : specs) ids.push_back(x.create(s.title, s.x, s.y, s.w, s.h, 0x336699));
  x.minimize(ids[7]);
  x.settle(ids, [&](platform::ScreenCapture &capture) {
    const auto list = *capture.listWindows();
    const auto *editor = find(list, ids[0]);
    const auto *hidden = find(list, ids[7]);
    return editor && editor->frame && editor->frame->right - editor->frame->left == 1366 && hidden && hidden->minimized;
  });

  auto capture = platform::makeScreenCapture();
  const auto monitors = capture->listMonitors();
  ASSERT_TRUE(monitors);
  ASSERT_EQ(monitors->size(), 1u);
  EXPECT_EQ(monitors->front().width, 1920u);
  EXPECT_EQ(monitors->front().height, 1080u);

  const auto sources = capture::get_capture_sources(*capture);
  std::vector<std::string> names;
  for (const auto &s : sources) names.push_back(s.sourceType.toStdString() + ":" + s.name.toStdString());
  ASSERT_EQ(sources.size(), 3u) << ::testing::PrintToString(names);
  EXPECT_EQ(sources[0].sourceType, QStringLiteral("screen"));
  EXPECT_EQ(sources[0].id, 0u);
  EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(sources[0].thumbnail.mid(22).toLatin1()), "PNG").size(),
            QSize(240, 135));
  struct Expected {
    xcb_window_t id;
    const char *name;
    quint32 w, h;
    QSize thumb;
  };
  const Expected expected[] = {{ids[0], "Editor", 1366, 768, QSize(240, 134)},
                               {ids[3], "about brivan", 100, 100, QSize(100, 100)}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const capture::CaptureSource &s = sources[i + 1];
    EXPECT_EQ(s.sourceType, QStringLiteral("window"));
    EXPECT_EQ(s.id, expected[i].id);
    EXPECT_EQ(s.name.toStdString(), expected[i].name);
    EXPECT_EQ(s.width, expected[i].w);
    EXPECT_EQ(s.height, expected[i].h);
    ASSERT_TRUE(s.thumbnail.startsWith(QStringLiteral("data:image/png;base64,")));
    const QImage thumb = QImage::fromData(QByteArray::fromBase64(s.thumbnail.mid(22).toLatin1()), "PNG");
    EXPECT_EQ(thumb.size(), expected[i].thumb) << expected[i].name;
  }
  for (xcb_window_t id : ids) x.destroy(id);
  x.settle({}, [](platform::ScreenCapture &) { return true; });
}

TEST(X11Capture, GrabsAreFullSizeInTheirOwnColours) {
  Windows &x = *Desktop::windows;
  const xcb_window_t red = x.create("red", 40, 60, 320, 200, 0xFF0000);
  // Partly off the desktop: the window's own pixels, the part outside too.
  const xcb_window_t edge = x.create("edge", 1800, 100, 300, 150, 0x00FF00);
  x.settle({red, edge}, [&](platform::ScreenCapture &capture) {
    const auto list = *capture.listWindows();
    const auto *r = find(list, red);
    const auto *e = find(list, edge);
    return r && r->frame && r->frame->left == 40 && r->frame->top == 60 && e && e->frame && e->frame->left == 1800;
  });
  auto capture = platform::makeScreenCapture();
  const auto list = *capture->listWindows();
  capture::FrameEncoder encoder;

  const auto redImage = capture->grabWindow(*find(list, red));
  ASSERT_TRUE(redImage);
  EXPECT_EQ(redImage->width, 320u);
  EXPECT_EQ(redImage->height, 200u);
  const QImage redJpeg = QImage::fromData(encoder.encode(*redImage), "JPEG");
  ASSERT_EQ(redJpeg.size(), QSize(320, 200));
  EXPECT_GT(redJpeg.pixelColor(160, 100).red(), 240);
  EXPECT_LT(redJpeg.pixelColor(160, 100).blue(), 15);

  const auto edgeImage = capture->grabWindow(*find(list, edge));
  ASSERT_TRUE(edgeImage);
  EXPECT_EQ(edgeImage->width, 300u);
  const QImage edgeJpeg = QImage::fromData(encoder.encode(*edgeImage), "JPEG");
  EXPECT_GT(edgeJpeg.pixelColor(50, 75).green(), 240);
  EXPECT_GT(edgeJpeg.pixelColor(250, 75).green(), 240);

  const auto screen = capture->grabMonitor(capture->listMonitors()->front());
  ASSERT_TRUE(screen);
  EXPECT_EQ(QImage::fromData(encoder.encode(*screen), "JPEG").size(), QSize(1920, 1080));

  // A window that is gone can no longer be grabbed.
  const platform::CaptureWindow closed = *find(list, red);
  x.destroy(red);
  x.settle({edge}, [](platform::ScreenCapture &) { return true; });
  EXPECT_FALSE(capture->grabWindow(closed));
  x.destroy(edge);
  x.settle({}, [](platform::ScreenCapture &) { return true; });
}

namespace {

// Every pixel of the picture is close to `rgb`.
::testing::AssertionResult onlyColour(const QImage &image, QColor rgb) {
  if (image.isNull()) return ::testing::AssertionFailure() << "no picture";
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - rgb.red()) > 24 || std::abs(c.green() - rgb.green()) > 24 ||
          std::abs(c.blue() - rgb.blue()) > 24) {
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << c.name().toStdString();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// A shared window shows only itself: a window lying over it, a popup or the
// app's own window, never reaches the frames or the thumbnail.
TEST(X11Capture, AWindowUnderAnotherShowsOnlyItself) {
  Windows &x = *Desktop::windows;
  const xcb_window_t red = x.create("shared red", 200, 200, 400, 300, 0xFF0000);
  const xcb_window_t blue = x.create("blue over it", 400, 150, 400, 400, 0x0000FF);
  x.settle({red, blue}, [&](platform::ScreenCapture &capture) {
    const auto list = *capture.listWindows();
    const auto *r = find(list, red);
    const auto *b = find(list, blue);
    return r && r->frame && r->frame->left == 200 && b && b->frame && b->frame->left == 400;
  });
  auto capture = platform::makeScreenCapture();
  // The screen still shows the blue window over the red one.
  const auto screen = capture->grabMonitor(capture->listMonitors()->front());
  ASSERT_TRUE(screen);
  capture::FrameEncoder encoder;
  const QImage desktop = QImage::fromData(encoder.encode(*screen), "JPEG");
  EXPECT_GT(desktop.pixelColor(500, 300).blue(), 230);

  const auto list = *capture->listWindows();
  for (int frame = 0; frame < 5; ++frame) {
    const auto image = capture->grabWindow(*find(list, red));
    ASSERT_TRUE(image) << frame;
    EXPECT_EQ(image->width, 400u);
    EXPECT_EQ(image->height, 300u);
    EXPECT_TRUE(onlyColour(QImage::fromData(encoder.encode(*image), "JPEG"), QColor(255, 0, 0))) << frame;
  }
  const auto sources = capture::get_capture_sources(*capture);
  const auto source = std::find_if(sources.begin(), sources.end(), [&](const capture::CaptureSource &s) {
    return s.sourceType == QStringLiteral("window") && s.id == red;
  });
  ASSERT_NE(source, sources.end());
  ASSERT_TRUE(source->thumbnail.startsWith(QStringLiteral("data:image/png;base64,")));
  EXPECT_TRUE(onlyColour(QImage::fromData(QByteArray::fromBase64(source->thumbnail.mid(22).toLatin1()), "PNG"),
                         QColor(255, 0, 0)));

  // Minimised, it has nothing of its own to show: no picture at all.
  x.minimize(red);
  x.settle({red, blue}, [&](platform::ScreenCapture &c) {
    const auto windows = c.listWindows();
    const auto *r = windows ? find(*windows, red) : nullptr;
    return r && r->minimized;
  });
  EXPECT_FALSE(capture->grabWindow(*find(list, red)));
  x.destroy(red);
  x.destroy(blue);
  x.settle({}, [](platform::ScreenCapture &) { return true; });
}

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new Desktop);
  return RUN_ALL_TESTS();
}
