#pragma once

#include <xcb/xcb.h>

namespace brivan::platform::linux_desktop {

// Whether a compositing manager runs on `screen` of the X display: it owns the
// screen's _NET_WM_CM_S<screen> selection. Only then does the desktop show
// through a window's transparent pixels.
bool compositingManagerRuns(xcb_connection_t *connection, int screen);

}  // namespace brivan::platform::linux_desktop
