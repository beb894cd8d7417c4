/*
 * Decides from the text alone, without asking the file system, whether a path can lose its
 * extended-length prefix. withoutExtendedPrefix hands what follows the prefix to
 * isOrdinaryDrivePath, which checks encoding, length and drive root, then passes each name between
 * backslashes to isOrdinaryName, whose last test is isReservedName. One refused name refuses the
 * whole path, and the prefix then stays.
 */
#include "src/portable/windows_path.h"

#include "src/portable/utf8.h"
#include "src/portable/utf8_text.h"

#include <array>

namespace brivan::windows_path {
namespace {

constexpr std::size_t kMaxPath = 260;  // UTF-16 units, the NUL included

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

// A device name the system takes over whatever the folder and the extension:
// "NUL", "nul.txt" and "COM1.log" all name a device.
bool isReservedName(std::string_view name) {
  // Without a dot, find gives npos and substr keeps the whole name; "nul .txt" is cut to "nul ",
  // then trimmed to "nul".
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kFixed{"CON", "PRN", "AUX", "NUL"};
  for (const std::string_view reserved : kFixed) {
    if (equalsIgnoringAsciiCase(stem, reserved)) return true;
  }
  // COM and LPT with a digit from 1 to 9 or a superscript one, two or three.
  static constexpr std::array<std::string_view, 12> kPortDigits{"1", "2", "3", "4",        "5",        "6",
                                                                "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  for (const std::string_view port : {std::string_view("COM"), std::string_view("LPT")}) {
    if (stem.size() < 4 || !equalsIgnoringAsciiCase(stem.substr(0, 3), port)) continue;
    for (const std::string_view digit : kPortDigits) {
      // Superscript digits take two UTF-8 bytes, so the whole remainder is compared: "COM1"
      // matches, "COM10" does not.
      if (stem.substr(3) == digit) return true;
    }
  }
  return false;
}

bool isOrdinaryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  for (const char ch : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the control-character
    // test below.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20) return false;
    if (std::string_view("<>:\"/\\|?*").find(ch) != std::string_view::npos) return false;
  }
  return !isReservedName(name);
}

}  // namespace

bool isOrdinaryDrivePath(std::string_view path) {
  // utf16Length counts correctly only on valid UTF-8, so validity is tested first; 259 units pass,
  // 260 do not.
  if (!utf8::isValid(path) || utf8::utf16Length(path) + 1 > kMaxPath) return false;
  if (path.size() < 3 || !isAsciiLetter(path[0]) || path[1] != ':' || path[2] != '\\') return false;
  std::string_view rest = path.substr(3);
  // The bare root "C:\" skips the loop and passes; a doubled "\" gives an empty name, which
  // isOrdinaryName refuses.
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view name = rest.substr(0, cut);
    if (!isOrdinaryName(name)) return false;
    if (cut == std::string_view::npos) break;
    rest = rest.substr(cut + 1);
    if (rest.empty()) break;  // a trailing "\" ends a folder's path
  }
  return true;
}

std::string withoutExtendedPrefix(std::string_view path) {
  if (path.substr(0, kExtendedPrefix.size()) == kExtendedPrefix) {
    const std::string_view rest = path.substr(kExtendedPrefix.size());
    if (isOrdinaryDrivePath(rest)) return std::string(rest);
  }
  return std::string(path);
}

}  // namespace brivan::windows_path
