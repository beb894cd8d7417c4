#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivan::dotenv {

struct Pair {
  std::string name;
  std::string value;
};

// The ".env" that applies to `start`: the first regular file named ".env" in
// `start` or one of its parents. A directory named ".env" is passed over; a
// ".env" that cannot be examined (other than being absent) ends the search.
std::optional<std::filesystem::path> find(const std::filesystem::path &start);

// Pairs in file order, up to the first line that cannot be parsed. A UTF-8 byte
// order mark at the start is skipped. Accepted: blank lines, "# comments",
// an optional "export " prefix, NAME=value with single or double quotes
// (double quotes take \n, \t, \" and \\ escapes), and a trailing " # comment"
// after an unquoted value.
std::vector<Pair> parse(std::string_view content);

// Whether ".env" may set the variable `name`. Names of the process's own
// machinery are refused: the web engine's and the toolkit's switches
// (QTWEBENGINE_*, QT_*), the loader's (LD_*), the desktop libraries' (GTK_*,
// GIO_*, DBUS_*, XDG_*), and PATH, HOME, DISPLAY, WAYLAND_DISPLAY. A file in
// some folder above the working directory must not be able to open the
// engine's debugging port, switch off its security or load code.
[[nodiscard]] bool mayLoad(std::string_view name);

// What loading reads and writes: the process environment, or a stand-in.
class Environment {
 public:
  virtual ~Environment() = default;
  // nullopt when the variable is not set.
  [[nodiscard]] virtual std::optional<std::string> get(const std::string &name) const = 0;
  virtual void set(const std::string &name, const std::string &value) = 0;
};

// Sets each variable of the file text `content` that `env` does not already
// have with a valid UTF-8 value; names that `mayLoad` refuses are passed over.
// A value holding a NUL ends the loading there.
void load(std::string_view content, Environment &env);

// Looks for ".env" from the working directory upwards and applies it to the
// process environment. Any failure ends the loading silently.
void loadFromWorkingDirectory();

}  // namespace brivan::dotenv
