#pragma once

#include "src/platform/framework/platform_app.h"

namespace brivan::platform {

// The framework's own commands that the page calls: window queries and
// actions, application identity, events, the web view and path helpers.
// Install with App::setBuiltinHandler. A command it does not carry out is left
// to the caller, which rejects it as not available on this platform.
bool handleBuiltinCommand(App &app, const QString &facility, const QString &command, CommandCall &call);

}  // namespace brivan::platform
