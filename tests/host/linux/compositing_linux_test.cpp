// Whether a compositing manager runs, against a private Xvfb display.
#include "src/platform/linux/compositing_linux.h"
#include "tests/host/linux/private_xvfb.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

using brivan::platform::linux_desktop::compositingManagerRuns;

namespace {

// A private X display for the whole test, and a connection to it.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = brivan::testing::startPrivateXvfb("640x480x24", xvfb_);
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    c_ = xcb_connect(display_.c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c_));
  }

  void TearDown() override {
    if (c_) xcb_disconnect(c_);
    brivan::testing::stopProcess(xvfb_);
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
