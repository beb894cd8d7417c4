#include "src/portable/platform_process_list.h"
#include "src/portable/utf8_text.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace brivan::platform {
namespace {

std::string readSmallFile(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0 || out.size() > (1 << 16)) break;
    out.append(buf, std::size_t(n));
  }
  ::close(fd);
  return out;
}

std::string readLink(const std::string &path) {
  char buf[4096];
  const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
  if (n <= 0) return {};
  std::string target(buf, std::size_t(n));
  // The kernel marks an executable that was replaced or removed since it started.
  static constexpr std::string_view deleted = " (deleted)";
  if (target.size() >= deleted.size() && target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
    target.resize(target.size() - deleted.size());
  }
  return target;
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\n\r") - first + 1);
}

}  // namespace

std::vector<ProcessEntry> snapshot_processes() {
  std::vector<ProcessEntry> out;
  DIR *proc = ::opendir("/proc");
  if (!proc) return out;
  while (const dirent *entry = ::readdir(proc)) {
    char *end = nullptr;
    const long long pid = std::strtoll(entry->d_name, &end, 10);
    if (pid <= 0 || !end || *end != '\0') continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    ProcessEntry p;
    p.pid = pid;
    const auto add = [&p](std::string_view raw) {
      std::string name = utf8::withReplacement(raw);
      if (!name.empty() && std::find(p.names.begin(), p.names.end(), name) == p.names.end()) {
        p.names.push_back(std::move(name));
      }
    };
    // The executable's own file; then what the process calls itself (a game
    // under a compatibility layer runs from the layer's loader but keeps its
    // Windows path in argv[0]); the kernel's short name, cut at 15 bytes, last.
    add(executableBaseName(readLink(dir + "/exe")));
    const std::string cmdline = readSmallFile(dir + "/cmdline");
    add(executableBaseName(std::string_view(cmdline).substr(0, cmdline.find('\0'))));
    add(trimmed(readSmallFile(dir + "/comm")));
    if (!p.names.empty()) out.push_back(std::move(p));
  }
  ::closedir(proc);
  std::sort(out.begin(), out.end(), [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
  return out;
}

}  // namespace brivan::platform
