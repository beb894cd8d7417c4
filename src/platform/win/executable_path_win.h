#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brivan::platform::win {

// A program's path as the system names its module file, as UTF-8 and without
// the extended-length prefix "\\?\" when the path is an ordinary drive path
// without it; nullopt when it is not valid text.
std::optional<std::string> executablePathFrom(std::wstring_view moduleFileName);

// The full path of the running executable, by the same rule; nullopt when the
// system cannot tell it or it is not valid text.
std::optional<std::string> currentExecutablePath();

}  // namespace brivan::platform::win
