#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace brivan::capture {

// Ties every capture thread to the generation it was started in. A thread
// sends only while `capture_running` is set and its generation is the newest,
// so a thread from an earlier `start_capture` falls silent as soon as a newer
// hand-over begins, however long its current cycle takes.

// Clears `capture_running`, takes a new generation and wakes every sleeping
// capture thread. Answers the new generation.
std::uint64_t beginHandOver();

// Sets `capture_running` again after the hand-over pause.
void resumeCapture();

// Clears `capture_running` and wakes every sleeping capture thread.
void stopCapture();

// True while the flag is set and `generation` is the newest one.
[[nodiscard]] bool isCurrent(std::uint64_t generation);

enum class SendOutcome { Sent, Superseded, Failed };

// Runs `send` only while `generation` is current; a hand-over waits for a send
// in progress, so nothing reaches a channel from an older thread after it.
SendOutcome sendIfCurrent(std::uint64_t generation, const std::function<bool()> &send);

// Sleeps for `duration`, waking early once `generation` is no longer current.
void sleepWhileCurrent(std::uint64_t generation, std::chrono::steady_clock::duration duration);

}  // namespace brivan::capture
