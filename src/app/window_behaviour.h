#pragma once

#include "src/platform/framework/platform_app.h"

namespace brivan {

// The one window-event listener.
void handle_window_event(platform::App &app, platform::Window &window, platform::WindowEvent &event);

// A second launch handed over its arguments.
void on_second_instance(platform::App &app, const QStringList &arguments, const QString &workingDir);

}  // namespace brivan
