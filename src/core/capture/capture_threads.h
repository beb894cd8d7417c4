#pragma once

#include <functional>

namespace brivan::capture {

// The capture threads of the process. Each one is kept, not detached, so that
// quitting can stop every capture and wait for its thread before anything the
// threads use is torn down.

// Runs `body` on a new thread; false when the system refuses one, or once the
// threads have been stopped for good.
bool startCaptureThread(std::function<void()> body);

// Clears `capture_running`, wakes every capture thread and waits for each to
// end; no capture thread starts afterwards. Called when the application quits.
void stopCaptureThreads();

}  // namespace brivan::capture
