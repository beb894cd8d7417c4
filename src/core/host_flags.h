#pragma once

#include <atomic>

namespace brivan {

// Process-wide flags shared between the native commands, the window-event
// handler and the capture threads. Both start false and are never stored.
// Write with exchange/store and read with load; the default (sequentially
// consistent) ordering is the one to use.

// True while the update dialog installs an update: a close request then closes
// the window instead of hiding it to the tray.
extern std::atomic<bool> update_in_progress;

// Set by starting a capture, cleared by stopping it; every capture thread ends
// at its next check once it reads false.
extern std::atomic<bool> capture_running;

}  // namespace brivan
