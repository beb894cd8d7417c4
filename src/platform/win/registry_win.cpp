/*
 * Wraps an open registry key so that exactly one object closes it, and puts UTF-8 names and text
 * in front of the wide registry calls. A key comes from create or open, is checked with valid(),
 * and then serves the value methods, which hand back the system's status unchanged except where
 * removeValue treats an absent value as success. create reports its failure as text, open as a
 * status code.
 */
#include "src/platform/win/registry_win.h"

#include <utility>

namespace brivan::platform::win {

RegistryKey::~RegistryKey() {
  if (key_) RegCloseKey(key_);
}

// Leaves the source null, so its destructor closes nothing and the handle keeps a single owner.
RegistryKey::RegistryKey(RegistryKey &&other) noexcept : key_(std::exchange(other.key_, nullptr)) {}

RegistryKey &RegistryKey::operator=(RegistryKey &&other) noexcept {
  // Without this test a self-move would close the handle and then keep the closed one.
  if (this != &other) {
    if (key_) RegCloseKey(key_);
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

RegistryKey RegistryKey::create(HKEY parent, std::string_view path, std::string *error) {
  HKEY key = nullptr;
  const LSTATUS status = RegCreateKeyExW(parent, widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) {
    // The status is returned by the call itself, so it is passed on directly and GetLastError is
    // not consulted. The text is written only on failure.
    if (error) *error = failure("cannot create or open the registry key " + std::string(path), DWORD(status));
    return {};
  }
  return RegistryKey(key);
}

RegistryKey RegistryKey::open(HKEY parent, std::string_view path, REGSAM access, LSTATUS *error) {
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(parent, widen(path).c_str(), 0, access, &key);
  // Written on success too, as ERROR_SUCCESS, so a caller need not clear it beforehand.
  if (error) *error = status;
  return status == ERROR_SUCCESS ? RegistryKey(key) : RegistryKey();
}

LSTATUS RegistryKey::setString(std::string_view name, std::string_view value) const {
  const std::wstring data = widen(value);
  // The size is in bytes and includes the NUL: "ab" gives (2 + 1) * 2 = 6, and an empty value
  // still gives 2.
  const auto bytes = DWORD((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key_, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(data.c_str()), bytes);
}

// Asks for the size first, then for the data, and starts over if the buffer has become too small.
// The contents of `data` count only when ERROR_SUCCESS is returned.
LSTATUS RegistryKey::read(std::string_view name, DWORD *type, std::vector<BYTE> *data) const {
  const std::wstring valueName = widen(name);
  for (;;) {
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key_, valueName.c_str(), nullptr, type, nullptr, &size);
    if (status != ERROR_SUCCESS) return status;
    data->resize(size);
    status = RegQueryValueExW(key_, valueName.c_str(), nullptr, type, data->data(), &size);
    // The value may have grown between the two calls.
    if (status == ERROR_MORE_DATA) continue;
    // The value may also have shrunk in between; this drops the unused tail.
    if (status == ERROR_SUCCESS) data->resize(size);
    return status;
  }
}

LSTATUS RegistryKey::removeValue(std::string_view name) const {
  const LSTATUS status = RegDeleteValueW(key_, widen(name).c_str());
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace brivan::platform::win
