#include "src/portable/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, WellFormedOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", true},
      {"\xEF\xBF\xBD", true},  // U+FFFD is a character like any other
      {"\xEF\xBF\xBE", true},  // so is a noncharacter
      {"\xF4\x8F\xBF\xBF", true},
      {std::string("a\0b", 3), true},
      {"\xFF\xFE", false},
      {"\x80", false},
      {"\xC3", false},              // cut short
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xF0\x80\x80\xAF", false},  // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE2\x82", false},
      {"\xE2\x82\x41", false},
  };
  for (const auto &[bytes, valid] : cases) EXPECT_EQ(brivan::utf8::isValid(bytes), valid) << bytes;
}
