#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers of the Windows tests, which run under Wine: the probe program, child
// processes, private folders and registry trees.
namespace brivan::win_test {

// The folder of the running test program, ending in "\".
std::wstring programDir();

// The probe program built beside the tests (probe_win.cpp).
std::wstring probePath();

// `path` in double quotes, as the first word of a command line.
std::wstring quoted(const std::wstring &path);

// A new folder under the temporary folder, named `name` plus a unique part,
// removed with everything in it when the object goes.
class TempDir final {
 public:
  explicit TempDir(std::wstring_view name);
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  // Without a trailing "\".
  [[nodiscard]] const std::wstring &path() const { return path_; }

 private:
  std::wstring path_;
};

// A started program. Ended (if still running) when the object goes.
class ChildProcess final {
 public:
  // Starts `commandLine` in `workingDir` (this process's own when empty), its
  // standard output readable through output(). `application` names the program
  // file when the command line's first word should not.
  ChildProcess(const std::wstring &commandLine, const std::wstring &workingDir = {},
               const std::wstring &application = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  [[nodiscard]] bool started() const { return process_ != nullptr; }
  [[nodiscard]] DWORD pid() const { return pid_; }
  // The exit code once the program has ended, waiting at most `ms`.
  std::optional<DWORD> wait(DWORD ms = 30000);
  // Everything the program wrote to its standard output until it ended.
  std::string output();

 private:
  HANDLE process_ = nullptr;
  HANDLE output_ = nullptr;
  DWORD pid_ = 0;
};

// Polls `condition` until it holds, for at most `ms`.
bool waitFor(const std::function<bool()> &condition, DWORD ms = 30000);

// Bytes as lower-case hexadecimal digits.
std::string hex(std::string_view bytes);

// UTF-16 text with its terminating NUL, as REG_SZ data holds it.
std::vector<BYTE> registryString(std::wstring_view text);

// One value of a registry tree: its key's path below the tree's root, its
// name, type and data.
struct RegistryEntry {
  std::wstring key;
  std::wstring name;
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const RegistryEntry &) const = default;
};

// Every key and value below HKEY_CURRENT_USER\`root`, sorted; a key without
// values is listed with an empty name and type REG_NONE. Empty when absent.
std::vector<RegistryEntry> registryTree(const std::wstring &root);

// Removes HKEY_CURRENT_USER\`root` with everything below it.
void removeRegistryTree(const std::wstring &root);

}  // namespace brivan::win_test
