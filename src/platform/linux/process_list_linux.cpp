#include "src/platform/platform_process_list.h"

#include <QByteArray>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace brivan::platform {
namespace {

QByteArray readSmallFile(const QByteArray &path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0 || out.size() > (1 << 16)) break;
    out.append(buf, qsizetype(n));
  }
  ::close(fd);
  return out;
}

QByteArray readLink(const QByteArray &path) {
  char buf[4096];
  const ssize_t n = ::readlink(path.constData(), buf, sizeof buf);
  if (n <= 0) return {};
  QByteArray target(buf, qsizetype(n));
  // The kernel marks an executable that was replaced or removed since it started.
  static const QByteArray deleted(" (deleted)");
  if (target.endsWith(deleted)) target.chop(deleted.size());
  return target;
}

}  // namespace

QString executableBaseName(const QString &path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? path : path.mid(cut + 1);
}

std::vector<ProcessEntry> snapshot_processes() {
  std::vector<ProcessEntry> out;
  DIR *proc = ::opendir("/proc");
  if (!proc) return out;
  while (const dirent *entry = ::readdir(proc)) {
    char *end = nullptr;
    const long long pid = std::strtoll(entry->d_name, &end, 10);
    if (pid <= 0 || !end || *end != '\0') continue;
    const QByteArray dir = QByteArray("/proc/") + entry->d_name;
    ProcessEntry p;
    p.pid = pid;
    const auto add = [&p](const QString &name) {
      if (!name.isEmpty() && !p.names.contains(name)) p.names << name;
    };
    // The executable's own file; then what the process calls itself (a game
    // under a compatibility layer runs from the layer's loader but keeps its
    // Windows path in argv[0]); the kernel's short name, cut at 15 bytes, last.
    add(executableBaseName(QString::fromUtf8(readLink(dir + "/exe"))));
    const QByteArray cmdline = readSmallFile(dir + "/cmdline");
    add(executableBaseName(QString::fromUtf8(cmdline.left(cmdline.indexOf('\0')))));
    add(QString::fromUtf8(readSmallFile(dir + "/comm").trimmed()));
    if (!p.names.isEmpty()) out.push_back(std::move(p));
  }
  ::closedir(proc);
  std::sort(out.begin(), out.end(), [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; });
  return out;
}

}  // namespace brivan::platform
