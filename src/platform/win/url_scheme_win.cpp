/*
 * Registers a URL scheme for the current user by writing the scheme's key, then its icon, then its
 * open command. Each step needs the one before it to have succeeded, and the first failure is
 * returned as text. The two subkeys are opened relative to the scheme's key, which therefore stays
 * open until the end; the full path is used for them only in error messages.
 */
#include "src/platform/win/url_scheme_win.h"

#include "config/app_identity.h"
#include "src/platform/win/executable_path_win.h"
#include "src/platform/win/registry_win.h"

namespace brivan::platform::win {
namespace {

OpResult setString(const RegistryKey &key, std::string_view keyPath, std::string_view name, std::string_view value) {
  const LSTATUS status = key.setString(name, value);
  if (status == ERROR_SUCCESS) return std::nullopt;
  // The default value has an empty name, so a message quoting it would show nothing; it is
  // described in words instead.
  const std::string shown = name.empty() ? std::string("the default value") : "the value \"" + std::string(name) + "\"";
  return failure("cannot set " + shown + " of " + std::string(keyPath), DWORD(status));
}

}  // namespace

std::string urlSchemeKeyPath(std::string_view scheme) {
  return "Software\\Classes\\" + std::string(scheme);
}

OpResult registerUrlScheme(std::string_view scheme, std::string_view identifier, std::string_view executable) {
  const std::string path = urlSchemeKeyPath(scheme);
  const std::string exe(executable);
  std::string error;

  const RegistryKey schemeKey = RegistryKey::create(HKEY_CURRENT_USER, path, &error);
  if (!schemeKey.valid()) return error;
  if (auto failed = setString(schemeKey, path, "", "URL:" + std::string(identifier) + " protocol")) return failed;
  // The shell looks for the presence of this value to treat the key as a URL scheme; its data may
  // be empty.
  if (auto failed = setString(schemeKey, path, "URL Protocol", "")) return failed;

  const RegistryKey icon = RegistryKey::create(schemeKey.handle(), "DefaultIcon", &error);
  if (!icon.valid()) return error;
  // The number after the comma is an icon index; 0 picks the first icon in the executable.
  if (auto failed = setString(icon, path + "\\DefaultIcon", "", exe + ",0")) return failed;

  const RegistryKey command = RegistryKey::create(schemeKey.handle(), "shell\\open\\command", &error);
  if (!command.valid()) return error;
  // The quotes keep a path with spaces in one piece: C:\My Apps\a.exe gives "C:\My Apps\a.exe"
  // "%1". The shell puts the clicked link in place of %1, quoted so that it arrives as one
  // argument.
  return setString(command, path + "\\shell\\open\\command", "", "\"" + exe + "\" \"%1\"");
}

OpResult registerUrlSchemeForThisProgram() {
  const std::optional<std::string> exe = currentExecutablePath();
  if (!exe) return std::string("the path of the running program cannot be read");
  return registerUrlScheme(config::kUrlScheme, config::kIdentifier, *exe);
}

}  // namespace brivan::platform::win
