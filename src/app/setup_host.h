#pragma once

#include "src/platform/framework/platform_app.h"

namespace brivan {

// Runs once when the event loop is ready and window "main" exists.
platform::OpResult setup_host(platform::App &app);

}  // namespace brivan
