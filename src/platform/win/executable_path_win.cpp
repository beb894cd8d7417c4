/*
 * Finds the running program's path by retrying with a growing buffer, then converts it to UTF-8
 * and strips the extended prefix.
 */
#include "src/platform/win/executable_path_win.h"

#include "src/platform/win/system_win.h"
#include "src/portable/windows_path.h"

namespace brivan::platform::win {

std::optional<std::string> executablePathFrom(std::wstring_view moduleFileName) {
  const std::optional<std::string> path = narrowStrict(moduleFileName);
  if (!path) return std::nullopt;
  return windows_path::withoutExtendedPrefix(*path);
}

std::optional<std::string> currentExecutablePath() {
  // Paths may exceed the classic limit; the longest a path can be is 32,767 units.
  for (DWORD capacity = MAX_PATH; capacity <= 32768; capacity *= 2) {
    std::wstring buffer(capacity, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), capacity);
    if (length == 0) return std::nullopt;
    // A truncated path fills the buffer and returns the capacity itself, so only a smaller length
    // proves the path whole; at 260 the next try uses 520.
    if (length < capacity) return executablePathFrom(std::wstring_view(buffer.data(), length));
  }
  return std::nullopt;
}

}  // namespace brivan::platform::win
