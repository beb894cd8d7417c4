#include "src/core/capture/capture_threads.h"

#include "src/core/capture/capture_control.h"

#include <pthread.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace brivan::capture {
namespace {

struct Running {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> ended;
};

std::mutex threadsLock;
std::vector<Running> threads;
bool stopped = false;

// Joins the threads that have already ended; their joins do not wait.
void reapEnded() {
  auto ended = std::stable_partition(threads.begin(), threads.end(), [](const Running &r) { return !r.ended->load(); });
  for (auto it = ended; it != threads.end(); ++it) it->thread.join();
  threads.erase(ended, threads.end());
}

}  // namespace

bool startCaptureThread(std::function<void()> body) {
  std::lock_guard lock(threadsLock);
  if (stopped) return false;
  reapEnded();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([body = std::move(body), ended] {
      // Named, so that a look at the process tells whether a capture still runs.
      pthread_setname_np(pthread_self(), "brivan-capture");
      body();
      ended->store(true);
    });
    threads.push_back({std::move(thread), std::move(ended)});
    return true;
  } catch (const std::system_error &) {
    return false;
  }
}

void stopCaptureThreads() {
  std::vector<Running> joining;
  {
    std::lock_guard lock(threadsLock);
    stopped = true;
    joining.swap(threads);
  }
  stopCapture();
  for (Running &r : joining) r.thread.join();
}

}  // namespace brivan::capture
