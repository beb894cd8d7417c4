#pragma once

#include "src/platform/platform_app.h"

namespace brivan {

// The variable the embedded browser reads its extra arguments from, and the
// value the host gives it before anything else runs.
inline constexpr const char *kWebviewArgumentsVariable = "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS";
inline constexpr const char *kWebviewArguments = "--application-name=Brivan --disable-features=msSmartScreenProtection";

// Launch arguments of the start-at-login entry.
inline constexpr const char *kAutostartArgument = "--minimized";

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
