#pragma once

// Values the process entry and the start-at-login entry use, shared by every
// build of the host.
namespace brivan {

// The variable the embedded browser reads its extra arguments from, and the
// value the host gives it before anything else runs.
inline constexpr const char *kWebviewArgumentsVariable = "WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS";
inline constexpr const char *kWebviewArguments = "--application-name=Brivan --disable-features=msSmartScreenProtection";

// Launch arguments of the start-at-login entry.
inline constexpr const char *kAutostartArgument = "--minimized";

}  // namespace brivan
