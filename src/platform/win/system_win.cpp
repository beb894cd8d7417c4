/*
 * Converts text between UTF-8 and UTF-16 and turns system error codes into readable reasons. Each
 * conversion calls the system twice, once to measure and once to fill a buffer of that size. Bad
 * input is repaired beforehand, except in narrowStrict, which refuses it.
 */
#include "src/platform/win/system_win.h"

#include "src/portable/utf8_text.h"

namespace brivan::platform::win {

std::wstring widen(std::string_view utf8) {
  const std::string valid = utf8::withReplacement(utf8);
  // The system call treats a length of zero as an error, so empty text is answered here.
  if (valid.empty()) return {};
  // Passing the explicit length means no terminating NUL is counted or written, and a NUL inside
  // the text is carried along.
  const int units = MultiByteToWideChar(CP_UTF8, 0, valid.data(), int(valid.size()), nullptr, 0);
  std::wstring out(std::size_t(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, valid.data(), int(valid.size()), out.data(), units);
  return out;
}

namespace {

// Every unpaired surrogate replaced, so that the conversion cannot fail.
std::wstring pairedSurrogates(std::wstring_view s) {
  std::wstring out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const wchar_t c = out[i];
    // A high surrogate directly followed by a low one is a pair, and both are skipped: D83D DE00
    // stays. In D83D D83D DE00 only the first unit is replaced. The length never changes.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

std::optional<std::string> convert(std::wstring_view s, DWORD flags) {
  if (s.empty()) return std::string();
  const int bytes = WideCharToMultiByte(CP_UTF8, flags, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string out(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, flags, s.data(), int(s.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::string narrow(std::wstring_view utf16) {
  return convert(pairedSurrogates(utf16), 0).value_or(std::string());
}

std::optional<std::string> narrowStrict(std::wstring_view utf16) {
  // Text that needed a repair differs from its repaired copy. A replacement character already
  // present in the input is left alone by the repair, so it does not cause a refusal.
  if (pairedSurrogates(utf16) != utf16) return std::nullopt;
  return convert(utf16, WC_ERR_INVALID_CHARS);
}

std::string systemErrorText(DWORD code) {
  wchar_t *buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores its own allocation in `buffer`, hence the cast of its
  // address and the LocalFree after copying. IGNORE_INSERTS is needed because no arguments are
  // supplied for placeholders in a message.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
  std::wstring text(buffer ? std::wstring_view(buffer, length) : std::wstring_view());
  if (buffer) LocalFree(buffer);
  // System messages usually end in a full stop and a line break, which would spoil the suffix:
  // "Access is denied.\r\n" with code 5 becomes "Access is denied (error 5)". With no message the
  // result is just "error 5".
  while (!text.empty() &&
         (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.')) {
    text.pop_back();
  }
  std::string out = narrow(text);
  out += out.empty() ? "error " : " (error ";
  out += std::to_string(code);
  if (!text.empty()) out += ')';
  return out;
}

std::string failure(std::string_view what, DWORD code) {
  return std::string(what) + ": " + systemErrorText(code);
}

}  // namespace brivan::platform::win
