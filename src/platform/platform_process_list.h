#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace brivan::platform {

// One running process, as far as it can be read.
struct ProcessEntry {
  qint64 pid = 0;
  // The executable file names the process goes by, best first; bytes that are
  // not UTF-8 become the replacement character.
  QStringList names;
};

// Every process running now, in ascending process id.
std::vector<ProcessEntry> snapshot_processes();

// The file-name part of a path, split on both "/" and "\" so that programs
// run through a Windows compatibility layer keep their own name.
QString executableBaseName(const QString &path);

}  // namespace brivan::platform
