#pragma once

#include "src/core/capture/frame_scaler.h"
#include "src/core/capture/platform_screen_capture.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace brivan::capture {

// The fastest a capture may run, whatever `fps` asks for.
inline constexpr quint32 kMaxFramesPerSecond = 60;

// 1000 / max(fps, 1) ms in whole milliseconds, and never shorter than one
// frame at kMaxFramesPerSecond.
std::chrono::milliseconds frameInterval(quint32 fps);

// Where a capture's frames go: one complete JPEG per message.
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Waits until the receiver can take a fresh frame; false when it never will
  // (gone, or never came). A receiver that is only behind is waited for, for
  // as long as `wanted` answers true. Called outside the hand-over gate.
  virtual bool waitWritable(const std::function<bool()> &wanted) = 0;
  // Queues one message without blocking; false when the channel is gone.
  virtual bool send(const QByteArray &message) = 0;
};

struct CaptureJob {
  QString sourceType;
  quint32 sourceId = 0;
  std::chrono::milliseconds interval{1000};
  std::shared_ptr<FrameSink> sink;
  std::uint64_t generation = 0;
  // The page's canvas: larger captures are shrunk to it before encoding (a
  // side of 0: not limited).
  FrameSize limit;
};

// The body of a capture thread: resolves the source once, then grabs,
// shrinks to the limit, encodes and sends a frame per interval while its
// generation is current. Each cycle waits for the receiver before it grabs,
// so a receiver that falls behind gets the newest picture once it catches up
// and no queue of older ones.
// Frames that fail to grab or encode are skipped; a failed send ends it.
void run_capture_loop(CaptureJob job, platform::ScreenCapture &capture);

}  // namespace brivan::capture
