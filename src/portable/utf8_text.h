#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text without Qt, for the code every build of the host shares.
namespace brivan::utf8 {

// `bytes` as valid UTF-8: each maximal ill-formed subsequence becomes one
// U+FFFD replacement character; valid text comes back unchanged.
std::string withReplacement(std::string_view bytes);

// The number of UTF-16 code units the valid UTF-8 `text` takes.
std::size_t utf16Length(std::string_view text);

}  // namespace brivan::utf8
