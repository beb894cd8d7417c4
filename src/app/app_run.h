#pragma once

#include "src/platform/framework/platform_app.h"
#include "src/portable/launch_values.h"

namespace brivan {

// Process entry: prepares the environment, then assembles and runs the app.
[[noreturn]] void host_main(int argc, char **argv);

// Assembly: ".env", facilities, callbacks, context, event loop.
[[noreturn]] void run(int argc, char **argv);

// The context the framework is built from. Runs on the context thread.
std::optional<platform::AppContext> build_app_context(const platform::AssetTable &assets, QString *error);

// Runs `work` on a thread with an 8 MiB stack and waits for it. False, with the
// system's reason, when the thread cannot be created.
bool runOnContextThread(const std::function<void()> &work, QString *error);

}  // namespace brivan
