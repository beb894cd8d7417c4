#pragma once

#include "src/platform/win/system_win.h"

#include <optional>
#include <string>
#include <vector>

namespace brivan::platform::win {

// An open registry key, closed with the object.
class RegistryKey final {
 public:
  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey &&other) noexcept;
  RegistryKey &operator=(RegistryKey &&other) noexcept;
  RegistryKey(const RegistryKey &) = delete;
  RegistryKey &operator=(const RegistryKey &) = delete;

  // Creates `path` under `parent` when absent (every missing step of a path
  // holding "\"), else opens it; for reading and writing.
  static RegistryKey create(HKEY parent, std::string_view path, std::string *error);
  // Opens an existing key with `access`; an invalid key with `error` set
  // (ERROR_FILE_NOT_FOUND when it does not exist) otherwise.
  static RegistryKey open(HKEY parent, std::string_view path, REGSAM access, LSTATUS *error);

  [[nodiscard]] bool valid() const { return key_ != nullptr; }
  [[nodiscard]] HKEY handle() const { return key_; }

  // Sets the string value `name` (the empty name is the key's default value)
  // to `value`, as REG_SZ with its terminating NUL.
  LSTATUS setString(std::string_view name, std::string_view value) const;
  // The raw data and type of the value `name`; ERROR_FILE_NOT_FOUND when absent.
  LSTATUS read(std::string_view name, DWORD *type, std::vector<BYTE> *data) const;
  // Removes the value `name`; one that is absent is no error.
  LSTATUS removeValue(std::string_view name) const;

 private:
  explicit RegistryKey(HKEY key) : key_(key) {}
  HKEY key_ = nullptr;
};

}  // namespace brivan::platform::win
