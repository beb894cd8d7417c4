#pragma once

#include "src/core/capture/capture_loop.h"
#include "src/core/platform_types.h"
#include "src/core/platform_window.h"

#include <QJsonArray>

#include <chrono>
#include <memory>
#include <optional>

namespace brivan::commands {

// What the native commands reach outside themselves. The host wires the real
// facilities; tests wire fakes.
class NativeServices {
 public:
  virtual ~NativeServices() = default;

  // Start at login: whether the entry is on; nullopt when it cannot be read.
  virtual std::optional<bool> autostartEnabled() = 0;
  // Switches it; the facility's failure text when that fails.
  virtual platform::OpResult setAutostart(bool enabled) = 0;

  // nullopt when there is no primary monitor or it cannot be asked.
  virtual std::optional<platform::Monitor> primaryMonitor() = 0;

  // The answers as JSON text, keys in their records' order.
  virtual QString detectRunningGames() = 0;
  virtual QString captureSources() = 0;

  // The sending end of the page's channel `channelId` in `window`.
  virtual std::shared_ptr<capture::FrameSink> openFrameSink(platform::Window *window, int channelId) = 0;
  // Runs the job on a new capture thread; false when no thread could start.
  virtual bool startCaptureThread(capture::CaptureJob job) = 0;
  // The hand-over pause of `start_capture`.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

inline constexpr std::chrono::milliseconds kCaptureHandOver{100};

// The ten command names, in table order.
[[nodiscard]] QStringList commandNames();

// Answers `call` when its name is one of the ten (byte-exact) and returns true;
// returns false, answering nothing, for any other name.
bool dispatch(NativeServices &services, platform::CommandCall &call);

// The platform name `get_platform` answers.
[[nodiscard]] QString platformName();

}  // namespace brivan::commands
