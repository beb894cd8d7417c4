/*
 * Registers a program to start at login through the current user's registry, and reads or removes
 * that registration. Its state is spread over two keys, the entry itself and a separate mark that
 * can switch it off, so the query consults both, while enabling and disabling each finish by
 * clearing the mark. Nothing is cached between calls: the object holds the name, path and
 * arguments, and the registry is opened afresh each time. Operations answer nullopt for success
 * and an error text otherwise.
 */
#include "src/platform/win/autostart_win.h"

#include "config/app_identity.h"
#include "src/platform/win/executable_path_win.h"
#include "src/platform/win/registry_win.h"
#include "src/portable/launch_values.h"

namespace brivan::platform::win {
namespace {

// The system's start-up settings mark a switched-off entry with an odd first byte.
bool markedOff(const std::vector<BYTE> &mark) {
  // Only the lowest bit counts: a first byte of 3 means off, 2 means on. An empty mark leaves the
  // entry on.
  return !mark.empty() && (mark.front() & 1) != 0;
}

OpResult clearMark(const std::string &name) {
  LSTATUS status = ERROR_SUCCESS;
  const RegistryKey approved = RegistryKey::open(HKEY_CURRENT_USER, Autostart::kApprovedKey, KEY_SET_VALUE, &status);
  // Without the key there can be no mark, so there is nothing to clear.
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (!approved.valid()) return failure("cannot open the start-up settings", DWORD(status));
  status = approved.removeValue(name);
  if (status != ERROR_SUCCESS) return failure("cannot clear the start-up setting of " + name, DWORD(status));
  return std::nullopt;
}

}  // namespace

Autostart::Autostart(std::string name, std::string executable, std::vector<std::string> arguments)
    : name_(std::move(name)), executable_(std::move(executable)), arguments_(std::move(arguments)) {}

std::string quoteArgument(const std::string &argument) {
  // An empty argument still gets quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count double only before a quote.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string Autostart::commandLine() const {
  std::string line = "\"";
  line += executable_;
  line += '"';
  for (const std::string &argument : arguments_) {
    line += ' ';
    line += quoteArgument(argument);
  }
  return line;
}

std::optional<bool> Autostart::isEnabled(std::string *error) const {
  LSTATUS status = ERROR_SUCCESS;
  const RegistryKey run = RegistryKey::open(HKEY_CURRENT_USER, kRunKey, KEY_QUERY_VALUE, &status);
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (!run.valid()) {
    if (error) *error = failure("cannot read the start-at-login entries", DWORD(status));
    return std::nullopt;
  }
  DWORD type = 0;
  std::vector<BYTE> data;
  status = run.read(name_, &type, &data);
  if (status == ERROR_FILE_NOT_FOUND) return false;
  if (status != ERROR_SUCCESS) {
    if (error) *error = failure("cannot read the start-at-login entry " + name_, DWORD(status));
    return std::nullopt;
  }
  const RegistryKey approved = RegistryKey::open(HKEY_CURRENT_USER, kApprovedKey, KEY_QUERY_VALUE, &status);
  // A missing or unreadable mark counts as not switched off, so only the entry itself can yield an
  // error.
  if (approved.valid() && approved.read(name_, &type, &data) == ERROR_SUCCESS && markedOff(data)) return false;
  return true;
}

OpResult Autostart::enable() const {
  std::string error;
  const RegistryKey run = RegistryKey::create(HKEY_CURRENT_USER, kRunKey, &error);
  if (!run.valid()) return error;
  if (const LSTATUS status = run.setString(name_, commandLine()); status != ERROR_SUCCESS) {
    return failure("cannot write the start-at-login entry " + name_, DWORD(status));
  }
  // The entry is already written here, so a failure to clear the mark is reported although the
  // entry stays.
  return clearMark(name_);
}

OpResult Autostart::disable() const {
  LSTATUS status = ERROR_SUCCESS;
  const RegistryKey run = RegistryKey::open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE, &status);
  if (status == ERROR_FILE_NOT_FOUND) return clearMark(name_);
  if (!run.valid()) return failure("cannot open the start-at-login entries", DWORD(status));
  status = run.removeValue(name_);
  if (status != ERROR_SUCCESS) return failure("cannot remove the start-at-login entry " + name_, DWORD(status));
  return clearMark(name_);
}

std::optional<Autostart> autostartForThisProgram() {
  std::optional<std::string> exe = currentExecutablePath();
  if (!exe) return std::nullopt;
  return Autostart(config::kProductName, std::move(*exe), {kAutostartArgument});
}

}  // namespace brivan::platform::win
