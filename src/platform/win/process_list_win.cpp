#include "src/platform/win/system_win.h"
#include "src/portable/platform_process_list.h"

#include <tlhelp32.h>

#include <algorithm>

namespace brivan::platform {
namespace {

// The file name of the process's image from its full path, when the process
// lets itself be asked; empty otherwise.
std::string imageFileName(DWORD pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  std::wstring buffer(32768, L'\0');
  DWORD length = DWORD(buffer.size());
  const BOOL read = QueryFullProcessImageNameW(process, 0, buffer.data(), &length);
  CloseHandle(process);
  if (!read) return {};
  buffer.resize(length);
  return std::string(executableBaseName(win::narrow(buffer)));
}

}  // namespace

std::vector<ProcessEntry> snapshot_processes() {
  std::vector<ProcessEntry> out;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return out;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    ProcessEntry p;
    p.pid = entry.th32ProcessID;
    const auto add = [&p](std::string name) {
      if (!name.empty() && std::find(p.names.begin(), p.names.end(), name) == p.names.end()) {
        p.names.push_back(std::move(name));
      }
    };
    // The image's own file name first; then the name the snapshot reports,
    // which is all there is for a process that may not be asked.
    add(imageFileName(entry.th32ProcessID));
    add(std::string(executableBaseName(win::narrow(entry.szExeFile))));
    if (!p.names.empty()) out.push_back(std::move(p));
  }
  CloseHandle(snapshot);
  std::sort(out.begin(), out.end(), [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
  return out;
}

}  // namespace brivan::platform
