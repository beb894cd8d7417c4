/*
 * Loads variables from a `.env` file into the process environment. The search starts in the
 * working directory and climbs through its parents to the nearest regular file; the content is
 * parsed into pairs, and each pair is then checked before it is set. Parsing stops at the first
 * malformed line but keeps the pairs before it. Variables already set normally win over the file,
 * and certain names are never taken from it. Problems in finding or reading the file end the
 * loading silently.
 */
#include "src/core/dotenv.h"

#include "src/portable/utf8.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace brivan::dotenv {
namespace {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Digits and dots are accepted only after the first character. The ranges are spelled out so that
// the locale plays no part.
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.'; }

// A carriage return is stripped at the end only, which lets files with CRLF line ends parse like
// those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

class ProcessEnvironment final : public Environment {
 public:
  // Copies the value, since the pointer from getenv may not survive a later setenv.
  [[nodiscard]] std::optional<std::string> get(const std::string &name) const override {
    const char *value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  }
  // The 1 overwrites an existing variable; load decides beforehand whether that is wanted. setenv
  // must not run while another thread reads the environment.
  void set(const std::string &name, const std::string &value) override { ::setenv(name.c_str(), value.c_str(), 1); }
};

// One line into a pair; nullopt for a line that cannot be parsed.
// `skip` is set for blank and comment lines.
std::optional<Pair> parseLine(std::string_view line, bool &skip) {
  // `export NAME = "a\tb" # note` gives NAME with an a, a tab and a b. The caller must look at
  // `skip` first, because a comment and a malformed line both return nullopt.
  skip = false;
  line = trim(line);
  if (line.empty() || line.front() == '#') {
    skip = true;
    return std::nullopt;
  }
  if (line.substr(0, 7) == "export ") line = trim(line.substr(7));
  std::size_t i = 0;
  if (i >= line.size() || !isNameStart(line[i])) return std::nullopt;
  while (i < line.size() && isNameChar(line[i])) ++i;
  Pair pair{std::string(line.substr(0, i)), {}};
  std::string_view rest = trim(line.substr(i));
  if (rest.empty() || rest.front() != '=') return std::nullopt;
  rest = trim(rest.substr(1));
  // `NAME=` is valid and gives an empty value.
  if (rest.empty()) return pair;

  const char quote = rest.front();
  if (quote == '"' || quote == '\'') {
    std::string value;
    std::size_t j = 1;
    for (; j < rest.size() && rest[j] != quote; ++j) {
      char c = rest[j];
      // Escapes work in double quotes only; in single quotes a backslash is an ordinary character.
      // Moving `j` on here is what keeps `\"` from ending the value.
      if (quote == '"' && c == '\\' && j + 1 < rest.size()) {
        const char next = rest[++j];
        switch (next) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          default: c = next; break;
        }
      }
      value += c;
    }
    if (j >= rest.size()) return std::nullopt;  // unterminated quote
    std::string_view after = trim(rest.substr(j + 1));
    if (!after.empty() && after.front() != '#') return std::nullopt;
    pair.value = std::move(value);
    return pair;
  }
  // A comment needs a space before its `#`, so `b#c # d` gives `b#c`. Without one, find returns
  // npos and the whole rest is taken.
  const std::size_t comment = rest.find(" #");
  pair.value = std::string(trim(rest.substr(0, comment)));
  return pair;
}

}  // namespace

bool mayLoad(std::string_view name) {
  static constexpr std::string_view kRefusedPrefixes[] = {"QTWEBENGINE_", "QT_",   "LD_", "GTK_",
                                                          "GIO_",         "DBUS_", "XDG_"};
  static constexpr std::string_view kRefusedNames[] = {"PATH", "HOME", "DISPLAY", "WAYLAND_DISPLAY"};
  // Prefixes are matched by case. `QT_` does not cover names starting with `QTWEBENGINE_`, which
  // is why both are listed.
  for (const std::string_view prefix : kRefusedPrefixes) {
    if (name.substr(0, prefix.size()) == prefix) return false;
  }
  for (const std::string_view refused : kRefusedNames) {
    if (name == refused) return false;
  }
  return true;
}

std::optional<std::filesystem::path> find(const std::filesystem::path &start) {
  namespace fs = std::filesystem;
  fs::path dir = start;
  while (true) {
    const fs::path candidate = dir / ".env";
    std::error_code ec;
    const fs::file_status status = fs::status(candidate, ec);
    // A missing file may also set `ec`, so absence is told apart by the type and the search climbs
    // on. Any other error, such as a directory that may not be read, ends the search.
    if (ec && status.type() != fs::file_type::not_found) return std::nullopt;
    if (status.type() == fs::file_type::regular) return candidate;
    // The root is its own parent, and a relative path runs out of parents; either one ends the
    // loop.
    if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
    dir = dir.parent_path();
  }
}

std::vector<Pair> parse(std::string_view content) {
  // Left in place, a byte order mark would make the first line malformed and so end the parsing
  // with no pairs.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
  std::vector<Pair> pairs;
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    const std::string_view line = content.substr(0, end);
    content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
    bool skip = false;
    std::optional<Pair> pair = parseLine(line, skip);
    if (skip) continue;
    if (!pair) break;
    pairs.push_back(std::move(*pair));
  }
  return pairs;
}

void load(std::string_view content, Environment &env) {
  // The NUL check comes before the name check, so even a refused name ends the loading there.
  // Pairs set earlier stay set.
  for (const Pair &pair : parse(content)) {
    // The operating system cannot carry a NUL inside a variable; end the loading there.
    if (pair.value.find('\0') != std::string::npos) return;
    if (!mayLoad(pair.name)) continue;
    const std::optional<std::string> existing = env.get(pair.name);
    // An existing value that is not valid UTF-8 is replaced. Since pairs are set one by one, the
    // first of two equal names in the file wins when its value is valid UTF-8.
    if (existing && utf8::isValid(*existing)) continue;
    env.set(pair.name, pair.value);
  }
}

void loadFromWorkingDirectory() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) return;
  const std::optional<std::filesystem::path> file = find(cwd);
  if (!file) return;
  // Binary mode hands the bytes over unchanged; the parser deals with line ends itself.
  std::ifstream in(*file, std::ios::binary);
  if (!in) return;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return;
  ProcessEnvironment env;
  load(content.str(), env);
}

}  // namespace brivan::dotenv
