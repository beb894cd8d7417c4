#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// What every Windows piece of the host shares: UTF-16 text at the Win32
// boundary, UTF-8 everywhere else, and failures as text.
namespace brivan::platform::win {

// nullopt when an operation succeeded, else the reason it failed (UTF-8).
using OpResult = std::optional<std::string>;

// UTF-8 to UTF-16; invalid bytes become replacement characters.
std::wstring widen(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes the replacement character.
std::string narrow(std::wstring_view utf16);

// UTF-16 to UTF-8, or nullopt when the text is not valid UTF-16.
std::optional<std::string> narrowStrict(std::wstring_view utf16);

// The system's text for an error code, with the code itself.
std::string systemErrorText(DWORD code);

// `what` followed by the system's text for `code`.
std::string failure(std::string_view what, DWORD code);

}  // namespace brivan::platform::win
