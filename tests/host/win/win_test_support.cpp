/*
 * Gives tests real Windows objects to work on: private folders, child processes with captured
 * output, and registry trees read back as plain data. TempDir and ChildProcess release what they
 * own in their destructors, so a test that leaves early at a failed assertion still cleans up.
 * When a program runs from a TempDir, the folder must be declared first: the process then ends
 * before its file is deleted. registryTree() sorts what collect() gathers, so two snapshots can be
 * compared with ==.
 */
#include "tests/host/win/win_test_support.h"

#include <algorithm>
#include <cstdio>

namespace brivan::win_test {

std::wstring programDir() {
  // Room for the longest path Windows allows, so nothing is cut off. On failure the length is 0,
  // npos + 1 wraps to 0 and the result is empty.
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
  buffer.resize(length);
  return buffer.substr(0, buffer.find_last_of(L'\\') + 1);
}

std::wstring probePath() {
  return programDir() + L"brivan_win_probe.exe";
}

std::wstring quoted(const std::wstring &path) {
  return L"\"" + path + L"\"";
}

TempDir::TempDir(std::wstring_view name) {
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  std::wstring base(temp, length);
  if (!base.empty() && base.back() == L'\\') base.pop_back();
  // CreateDirectoryW both tests and claims a name, so two programs cannot get the same folder; a
  // taken number leads to the next. After any other error path_ is empty, and the destructor then
  // removes nothing.
  for (unsigned n = GetCurrentProcessId();; ++n) {
    path_ = base + L"\\" + std::wstring(name) + L" " + std::to_wstring(n);
    if (CreateDirectoryW(path_.c_str(), nullptr)) return;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      path_.clear();
      return;
    }
  }
}

namespace {

// Works depth first, because RemoveDirectoryW takes only an empty folder. Without the skip of "."
// and ".." the recursion would re-enter this folder and climb into its parent.
void removeTree(const std::wstring &dir) {
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = dir + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        removeTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  RemoveDirectoryW(dir.c_str());
}

}  // namespace

TempDir::~TempDir() {
  if (!path_.empty()) removeTree(path_);
}

ChildProcess::ChildProcess(const std::wstring &commandLine, const std::wstring &workingDir,
                           const std::wstring &application) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&output_, &writeEnd, &inherit, 0)) return;
  // The child inherits handles, but must get only the write end of this pipe.
  SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, so it gets a copy it can modify.
  std::wstring line = commandLine;
  if (CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, workingDir.empty() ? nullptr : workingDir.c_str(), &startup, &info)) {
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    CloseHandle(info.hThread);
  }
  // While this process held a write end, output() would never see the pipe end.
  CloseHandle(writeEnd);
}

ChildProcess::~ChildProcess() {
  if (process_) {
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
      // Termination is asynchronous; the wait lets the program really end, since Windows does not
      // delete the file of a running one.
      TerminateProcess(process_, 1);
      WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
  }
  if (output_) CloseHandle(output_);
}

// Gives nullopt both for a program that never started and for one still running after `ms`; the
// latter can be waited for again.
std::optional<DWORD> ChildProcess::wait(DWORD ms) {
  if (!process_ || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

// Blocks until the last write end closes, when ReadFile fails. A child that fills the pipe stalls
// until this reads, so calling wait() first suits short output only.
std::string ChildProcess::output() {
  std::string out;
  char buffer[4096];
  DWORD read = 0;
  while (output_ && ReadFile(output_, buffer, sizeof buffer, &read, nullptr) && read > 0) out.append(buffer, read);
  return out;
}

// The condition is tried before the clock is read, so it runs at least once even when `ms` is 0.
bool waitFor(const std::function<bool()> &condition, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
}

std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    out += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

// Low byte first: U+011F becomes 1F 01, then 00 00 for the NUL. Empty text still gives two bytes.
std::vector<BYTE> registryString(std::wstring_view text) {
  std::vector<BYTE> out;
  for (const wchar_t c : text) {
    out.push_back(BYTE(c & 0xFF));
    out.push_back(BYTE((c >> 8) & 0xFF));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

namespace {

void collect(HKEY key, const std::wstring &path, std::vector<RegistryEntry> *out) {
  DWORD values = 0, subkeys = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                       nullptr) != ERROR_SUCCESS) {
    return;
  }
  // Stands for the key itself, which would otherwise leave no trace in the list.
  if (values == 0) out->push_back({path, L"", REG_NONE, {}});
  for (DWORD i = 0; i < values; ++i) {
    wchar_t name[16384];
    DWORD nameLength = 16384, type = 0, size = 0;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
    std::vector<BYTE> data(size);
    // The first call, made for the data size, replaced the capacity with the name's length, which
    // has no room for the NUL.
    nameLength = 16384;
    RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
    data.resize(size);
    out->push_back({path, std::wstring(name, nameLength), type, std::move(data)});
  }
  for (DWORD i = 0; i < subkeys; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    // Paths are relative to the root, so its direct subkeys get no leading backslash.
    collect(sub, path.empty() ? name : path + L"\\" + name, out);
    RegCloseKey(sub);
  }
}

}  // namespace

std::vector<RegistryEntry> registryTree(const std::wstring &root) {
  std::vector<RegistryEntry> out;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
  collect(key, L"", &out);
  RegCloseKey(key);
  // Enumeration order is not fixed. Expected lists must be sorted the same way, by key and then by
  // name.
  std::sort(out.begin(), out.end(), [](const RegistryEntry &a, const RegistryEntry &b) {
    return a.key != b.key ? a.key < b.key : a.name < b.name;
  });
  return out;
}

// Subkeys go first, as RegDeleteKeyW refuses a key that still has some. Results are ignored, so an
// absent key is no error.
void removeRegistryTree(const std::wstring &root) {
  RegDeleteTreeW(HKEY_CURRENT_USER, root.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, root.c_str());
}

}  // namespace brivan::win_test
