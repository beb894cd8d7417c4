/*
 * Packs a launch into one line of text and unpacks it again: the working directory, then the
 * arguments, separated by '|' and closed by a NUL. It also finds the first link among the
 * arguments.
 */
#include "src/portable/handover_message.h"

#include "src/portable/utf8_text.h"

namespace brivan::handover {

std::string encode(const Message &message) {
  std::string out = message.workingDir;
  out += '|';
  for (std::size_t i = 0; i < message.arguments.size(); ++i) {
    if (i > 0) out += '|';
    out += message.arguments[i];
  }
  out += '\0';
  return out;
}

Message decode(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  // Without a NUL, `nul` is npos and the whole input is taken.
  const std::string text = utf8::withReplacement(bytes.substr(0, nul));
  Message out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // Only the first piece starts at 0, since later ones start past a bar. "C:\d|a.exe|x" gives
    // the directory "C:\d" and the arguments "a.exe" and "x"; "|a.exe" gives an empty directory.
    if (start == 0) {
      out.workingDir = std::move(piece);
    } else {
      out.arguments.push_back(std::move(piece));
    }
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

std::optional<std::size_t> firstLink(const std::vector<std::string> &arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // substr stops at the end of a shorter argument, which then simply differs from the prefix.
    if (std::string_view(arguments[i]).substr(0, kLinkPrefix.size()) == kLinkPrefix) return i;
  }
  return std::nullopt;
}

}  // namespace brivan::handover
