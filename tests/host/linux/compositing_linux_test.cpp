// Whether a compositing manager runs, against a private Xvfb display.
#include "src/platform/linux/compositing_linux.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

using brivan::platform::linux_desktop::compositingManagerRuns;

namespace {

// A private X display for the whole test, and a connection to it.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      // Ends with the test however the test ends, so no display outlives it.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
    c_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c_));
  }

  void TearDown() override {
    if (c_) xcb_disconnect(c_);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }

  // A window of a connection of its own that takes `selection`, as a compositing manager does.
  xcb_connection_t *takeSelection(const char *selection) {
    xcb_connection_t *c = xcb_connect(display_.c_str(), nullptr);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    auto *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(selection)), selection), nullptr);
    xcb_set_selection_owner(c, window, atom->atom, XCB_CURRENT_TIME);
    free(atom);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip: the request is done
    return c;
  }

  pid_t xvfb_ = -1;
  std::string display_;
  xcb_connection_t *c_ = nullptr;
};

TEST_F(Display, AManagerRunsWhileItsWindowOwnsTheScreensSelection) {
  EXPECT_FALSE(compositingManagerRuns(c_, 0));

  // The selection of another screen, or a selection of another name, is not the screen's.
  xcb_connection_t *other = takeSelection("_NET_WM_CM_S1");
  xcb_connection_t *near = takeSelection("_NET_WM_CM_S");
  EXPECT_FALSE(compositingManagerRuns(c_, 0));
  EXPECT_TRUE(compositingManagerRuns(c_, 1));

  xcb_connection_t *manager = takeSelection("_NET_WM_CM_S0");
  EXPECT_TRUE(compositingManagerRuns(c_, 0));

  // The manager gone, its window goes and the selection has no owner.
  xcb_disconnect(manager);
  free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  EXPECT_FALSE(compositingManagerRuns(c_, 0));
  xcb_disconnect(other);
  xcb_disconnect(near);
}

TEST_F(Display, NoConnectionIsNoManager) {
  EXPECT_FALSE(compositingManagerRuns(nullptr, 0));
}

}  // namespace
