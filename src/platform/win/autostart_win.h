#pragma once

#include "src/platform/win/system_win.h"

#include <optional>
#include <string>
#include <vector>

namespace brivan::platform::win {

// The start-at-login entry: the value named after the application in the
// current user's Run key, holding the quoted executable path and the launch
// arguments.
class Autostart final {
 public:
  Autostart(std::string name, std::string executable, std::vector<std::string> arguments);

  // HKEY_CURRENT_USER keys: the entries the system starts at login, and the
  // marks with which the system's start-up settings switch entries off.
  static constexpr const char *kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  static constexpr const char *kApprovedKey =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

  // The entry's value: "\"<executable>\" <arguments>", each argument quoted
  // as the command line needs it.
  [[nodiscard]] std::string commandLine() const;

  // Whether the entry is present and not switched off in the system's
  // start-up settings; nullopt with `error` set when it cannot be read.
  std::optional<bool> isEnabled(std::string *error = nullptr) const;
  // Writes the entry (and clears a switched-off mark the user left).
  OpResult enable() const;
  // Removes the entry; one that is absent is no error.
  OpResult disable() const;

 private:
  std::string name_;
  std::string executable_;
  std::vector<std::string> arguments_;
};

// `argument` as one command-line argument: unchanged when it needs no quotes,
// else in double quotes with its quotes and the backslashes before them escaped.
std::string quoteArgument(const std::string &argument);

// The application's entry: "Brivan", this executable, "--minimized"; nullopt
// when the executable's path cannot be read.
std::optional<Autostart> autostartForThisProgram();

}  // namespace brivan::platform::win
