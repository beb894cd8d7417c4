/*
 * Places the embedded browser's arguments in this process's own environment, and treats failure to
 * do so as fatal at start-up.
 */
#include "src/platform/win/environment_win.h"

#include "src/portable/launch_values.h"

#include <cstdio>

namespace brivan::platform::win {

OpResult setWebviewArguments() {
  if (SetEnvironmentVariableW(widen(kWebviewArgumentsVariable).c_str(), widen(kWebviewArguments).c_str())) {
    return std::nullopt;
  }
  return systemErrorText(GetLastError());
}

void prepareProcessEnvironment() {
  if (const OpResult failed = setWebviewArguments()) {
    std::fprintf(stderr, "failed to set environment variable %s to \"%s\": %s\n", kWebviewArgumentsVariable,
                 kWebviewArguments, failed->c_str());
    // ExitProcess does not return or unwind the stack, so the message is flushed before it.
    std::fflush(stderr);
    ExitProcess(101);
  }
}

}  // namespace brivan::platform::win
