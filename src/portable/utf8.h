#pragma once

#include <string_view>

namespace brivan::utf8 {

// Whether `bytes` is well-formed UTF-8: no stray or missing continuation
// bytes, no overlong forms, no surrogates, nothing above U+10FFFF. Any text
// that is valid Unicode passes, U+FFFD itself included.
[[nodiscard]] bool isValid(std::string_view bytes);

}  // namespace brivan::utf8
