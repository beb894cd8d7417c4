#pragma once

#include "src/core/capture/platform_screen_capture.h"

#include <QString>

#include <vector>

namespace brivan::capture {

// One entry of the source picker.
struct CaptureSource {
  quint32 id = 0;
  QString name;
  QString sourceType;  // "screen" or "window"
  QString thumbnail;   // PNG data URL or ""
  quint32 width = 0;
  quint32 height = 0;

  // The JSON object, keys in the order above.
  [[nodiscard]] QString jsonText() const;
};

// Whether a listed window may be offered for sharing: a title without
// "Brivan", at least 100 x 100, not minimised.
[[nodiscard]] bool isShareableWindow(const QString &title, quint32 width, quint32 height, bool minimized);

// Every screen, then every shareable window, each with its thumbnail. Failures
// drop only their own part.
std::vector<CaptureSource> get_capture_sources(platform::ScreenCapture &capture);

// The JSON array of the sources, each object's keys in their own order.
QString jsonText(const std::vector<CaptureSource> &sources);

}  // namespace brivan::capture
