/*
 * Decides which capture thread may still send, from one running flag and one generation counter.
 * The functions here change both under a single mutex, and a send holds that mutex until it
 * returns, so a hand-over or stop waits for the frame in progress. Threads pausing between frames
 * wait on the condition and test the pair again at each notification.
 */
#include "src/core/capture/capture_control.h"

#include "src/core/host_flags.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace brivan::capture {
namespace {

std::atomic<std::uint64_t> currentGeneration{0};
// Held while a frame is handed to its channel and while a hand-over takes a
// new generation; the condition wakes sleeping threads on every change.
std::mutex gate;
std::condition_variable changed;

}  // namespace

std::uint64_t beginHandOver() {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(gate);
    capture_running.exchange(false);
    // fetch_add answers the old value, hence the + 1: the first hand-over returns 1.
    generation = currentGeneration.fetch_add(1) + 1;
  }
  changed.notify_all();
  return generation;
}

void resumeCapture() {
  {
    std::lock_guard lock(gate);
    capture_running.exchange(true);
  }
  changed.notify_all();
}

void stopCapture() {
  {
    std::lock_guard lock(gate);
    capture_running.exchange(false);
  }
  changed.notify_all();
}

bool isCurrent(std::uint64_t generation) {
  return capture_running.load() && currentGeneration.load() == generation;
}

SendOutcome sendIfCurrent(std::uint64_t generation, const std::function<bool()> &send) {
  std::lock_guard lock(gate);
  // Tested under the gate, because a hand-over may have come while the frame was being grabbed and
  // encoded.
  if (!isCurrent(generation)) return SendOutcome::Superseded;
  return send() ? SendOutcome::Sent : SendOutcome::Failed;
}

void sleepWhileCurrent(std::uint64_t generation, std::chrono::steady_clock::duration duration) {
  const auto until = std::chrono::steady_clock::now() + duration;
  std::unique_lock lock(gate);
  changed.wait_until(lock, until, [generation] { return !isCurrent(generation); });
}

}  // namespace brivan::capture
