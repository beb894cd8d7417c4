// A private Xvfb display for a test, found through -displayfd and ended with the test.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace brivan::testing {

// Starts Xvfb with one screen of `screen` ("640x480x24"); answers its display name (":N"), or ""
// when it did not start. `pid` is the server's process, for stopProcess.
inline std::string startPrivateXvfb(const char *screen, pid_t &pid) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid = fork();
  if (pid == 0) {
    // Ends with the test however the test ends, so no display outlives it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char ch;
  while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
  close(fds[0]);
  return number.empty() ? std::string() : ":" + number;
}

// Ends a process started for the test and waits for it.
inline void stopProcess(pid_t &pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace brivan::testing
