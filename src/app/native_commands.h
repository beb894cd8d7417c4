#pragma once

#include "src/platform/framework/platform_app.h"

namespace brivan {

// Answers the host's own commands; false for a name that is not one of them.
bool dispatch_native_command(platform::App &app, platform::CommandCall &call);

}  // namespace brivan
