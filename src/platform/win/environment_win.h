#pragma once

#include "src/platform/win/system_win.h"

namespace brivan::platform::win {

// Gives the process the embedded browser's extra arguments
// (WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS), replacing any value it inherited.
OpResult setWebviewArguments();

// The process entry's first step, before anything else and before ".env" is
// read: the browser arguments set, or the process ends with exit code 101 and
// a message on standard error naming the variable, the value and the reason.
void prepareProcessEnvironment();

}  // namespace brivan::platform::win
