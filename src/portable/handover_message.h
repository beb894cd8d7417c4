#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a second launch hands to the running instance, as bytes. Plain UTF-8
// strings, so that every build of the host encodes and reads it the same way.
namespace brivan::handover {

struct Message {
  std::string workingDir;              // empty when it could not be read
  std::vector<std::string> arguments;  // the first is the program's own path
};

// UTF-8 text of the working directory, "|", every argument joined with "|",
// then one NUL byte (counted in the size).
std::string encode(const Message &message);

// Reads `bytes` up to its first NUL (all of it when there is none); invalid
// UTF-8 becomes replacement characters. The text is split at every "|": the
// first piece is the working directory, each further piece one argument.
Message decode(std::string_view bytes);

// Largest message a receiving instance reads, its NUL not counted.
inline constexpr std::size_t kMaxMessageBytes = 1 << 20;

// The prefix a forwarded link starts with, compared byte for byte.
inline constexpr std::string_view kLinkPrefix = "brivan://";

// The position of the first argument that starts with exactly "brivan://".
std::optional<std::size_t> firstLink(const std::vector<std::string> &arguments);

}  // namespace brivan::handover
