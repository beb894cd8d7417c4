#pragma once

#include "src/platform/win/system_win.h"

#include <string>
#include <string_view>

namespace brivan::platform::win {

// The key of a URL scheme under HKEY_CURRENT_USER: "Software\Classes\<scheme>".
std::string urlSchemeKeyPath(std::string_view scheme);

// Makes links of `scheme` open `executable` for the current user, under
// HKEY_CURRENT_USER\Software\Classes\<scheme>, every value a REG_SZ and every
// key created when absent:
//   (default)                     "URL:<identifier> protocol"
//   "URL Protocol"                ""
//   DefaultIcon (default)         "<executable>,0"
//   shell\open\command (default)  "\"<executable>\" \"%1\""
// The first step that fails ends the registration with its reason; nothing
// already written is undone. Running it again rewrites the same values.
OpResult registerUrlScheme(std::string_view scheme, std::string_view identifier, std::string_view executable);

// The "brivan" scheme for this executable, from the running process's own path.
OpResult registerUrlSchemeForThisProgram();

}  // namespace brivan::platform::win
