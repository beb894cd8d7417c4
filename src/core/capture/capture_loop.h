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
  // Waits, bounded, until the receiver can take a frame; false when it never
  // will (gone, or never came). Called outside the hand-over gate.
  // Gives up early once `wanted` answers false.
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
// generation is current.
// Frames that fail to grab or encode are skipped; a failed send ends it.
void run_capture_loop(CaptureJob job, platform::ScreenCapture &capture);

}  // namespace brivan::capture
