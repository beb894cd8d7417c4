#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The running processes, as each system lists them (linux/process_list_linux.cpp,
// win/process_list_win.cpp).
namespace brivan::platform {

// One running process, as far as it can be read.
struct ProcessEntry {
  std::int64_t pid = 0;
  // The executable file names the process goes by, best first, as UTF-8; what
  // cannot be represented becomes the replacement character.
  std::vector<std::string> names;
};

// Every process running now, in ascending process id.
std::vector<ProcessEntry> snapshot_processes();

// The file-name part of a path, split on both "/" and "\" so that programs
// run through a Windows compatibility layer keep their own name.
std::string_view executableBaseName(std::string_view path);

}  // namespace brivan::platform
