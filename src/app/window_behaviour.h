#pragma once

#include "src/platform/framework/platform_app.h"

namespace brivan {

// Written to standard error at the first close on a desktop that shows no tray.
inline constexpr const char *kNoTrayNotice =
    "Brivan: the desktop shows no system tray, so closing the window quits the app.";

// Sent to the pages whenever the window's state changes: {"maximized": bool}.
inline constexpr const char *kWindowStateEvent = "window-state-changed";

// The one window-event listener. A close request hides the window to the tray,
// or quits the app as the tray's "Quit" does (request_quit) where the desktop
// shows no tray; while an update installs the close goes through. A change of
// the window's state is told to the pages (kWindowStateEvent).
void handle_window_event(platform::App &app, platform::Window &window, platform::WindowEvent &event);

// A second launch handed over its arguments.
void on_second_instance(platform::App &app, const QStringList &arguments, const QString &workingDir);

}  // namespace brivan
