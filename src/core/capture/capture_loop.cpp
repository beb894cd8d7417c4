/*
 * Drives one capture from choosing its source to the last frame sent. The source is looked up
 * once; after that each cycle waits for the sink, grabs, scales, encodes and sends, then sleeps
 * for what is left of the interval. The job's generation is tested at every waiting point, so a
 * newer hand-over or a stop ends the loop.
 */
#include "src/core/capture/capture_loop.h"

#include "src/core/capture/capture_control.h"
#include "src/core/capture/frame_encoder.h"

#include <algorithm>
#include <variant>

namespace brivan::capture {

std::chrono::milliseconds frameInterval(quint32 fps) {
  const auto asked = std::chrono::milliseconds(1000 / std::max<quint32>(fps, 1));
  // Division drops the fraction: 30 fps gives 33 ms, 0 counts as 1 and gives 1000 ms, and 144
  // would give 6 ms but is raised to 16.
  return std::max(asked, std::chrono::milliseconds(1000 / kMaxFramesPerSecond));
}

void run_capture_loop(CaptureJob job, platform::ScreenCapture &capture) {
  std::variant<std::monostate, platform::CaptureMonitor, platform::CaptureWindow> source;
  if (job.sourceType == QLatin1String("screen")) {
    const auto monitors = capture.listMonitors();
    // For a screen the id is its index in the list, so one past the end ends the thread without a
    // frame.
    if (!monitors || job.sourceId >= monitors->size()) return;
    source = (*monitors)[job.sourceId];
  } else {
    const auto windows = capture.listWindows();
    if (!windows) return;
    const auto it = std::find_if(windows->begin(), windows->end(), [&](const platform::CaptureWindow &w) {
      return quint32(w.handle & 0xFFFFFFFFu) == job.sourceId;
    });
    if (it == windows->end()) return;
    source = *it;
  }

  FrameEncoder encoder;
  FrameScaler scaler;
  while (isCurrent(job.generation)) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!job.sink->waitWritable([&] { return isCurrent(job.generation); })) return;
    const std::optional<platform::ImageView> image =
        std::holds_alternative<platform::CaptureMonitor>(source)
            ? capture.grabMonitor(std::get<platform::CaptureMonitor>(source))
            : capture.grabWindow(std::get<platform::CaptureWindow>(source));
    if (image) {
      const platform::ImageView sent = scaler.scale(*image, sentFrameSize(image->width, image->height, job.limit));
      const QByteArray jpeg = encoder.encode(sent);
      // An empty or broken frame is never sent: the cycle just passes.
      if (!jpeg.isEmpty()) {
        const SendOutcome outcome = sendIfCurrent(job.generation, [&] { return job.sink->send(jpeg); });
        if (outcome != SendOutcome::Sent) return;
      }
    }
    const auto spent = std::chrono::steady_clock::now() - t0;
    // Waiting for the sink counts as time spent: with 33 ms asked and 20 used, 13 remain; a slower
    // cycle starts the next at once.
    if (spent < job.interval) sleepWhileCurrent(job.generation, job.interval - spent);
  }
}

}  // namespace brivan::capture
