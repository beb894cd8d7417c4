/*
 * Builds the list of screens and windows a user can pick from, and turns it into JSON. Screens
 * come first, then the windows that pass the sharing filter, each with a still picture where one
 * can be grabbed. The ids given out here are what run_capture_loop later resolves against a fresh
 * listing, so both must derive them the same way.
 */
#include "src/core/capture/capture_sources.h"

#include "src/core/capture/thumbnail.h"
#include "src/core/json_text.h"

namespace brivan::capture {

QString CaptureSource::jsonText() const {
  return json::OrderedObject()
      .add(QStringLiteral("id"), qint64(id))
      .add(QStringLiteral("name"), name)
      .add(QStringLiteral("sourceType"), sourceType)
      .add(QStringLiteral("thumbnail"), thumbnail)
      .add(QStringLiteral("width"), qint64(width))
      .add(QStringLiteral("height"), qint64(height))
      .text();
}

bool isShareableWindow(const QString &title, quint32 width, quint32 height, bool minimized) {
  // The title match is case-sensitive and finds the word anywhere in the title. A window of
  // exactly 100 x 100 passes.
  return !title.isEmpty() && width >= 100 && height >= 100 && !minimized &&
         !title.toUtf8().contains(QByteArrayLiteral("Brivan"));
}

std::vector<CaptureSource> get_capture_sources(platform::ScreenCapture &capture) {
  std::vector<CaptureSource> out;
  if (const auto monitors = capture.listMonitors()) {
    for (std::size_t p = 0; p < monitors->size(); ++p) {
      const platform::CaptureMonitor &m = (*monitors)[p];
      CaptureSource s;
      s.id = quint32(p);
      // The shown number starts at 1 while the id starts at 0: an unnamed second screen has id 1
      // and the name "Ekran 2".
      s.name = m.name && !m.name->isEmpty() ? *m.name : QStringLiteral("Ekran %1").arg(p + 1);
      s.sourceType = QStringLiteral("screen");
      s.width = m.width.value_or(0);
      s.height = m.height.value_or(0);
      if (const auto image = capture.grabMonitor(m)) s.thumbnail = make_thumbnail(*image);
      out.push_back(std::move(s));
    }
  }
  if (const auto windows = capture.listWindows()) {
    for (const platform::CaptureWindow &w : *windows) {
      const QString title = w.title.value_or(QString());
      // A window without a frame counts as 0 wide and 0 high, so the filter drops it.
      const quint32 width = w.frame ? quint32(w.frame->right - w.frame->left) : 0;
      const quint32 height = w.frame ? quint32(w.frame->bottom - w.frame->top) : 0;
      if (!isShareableWindow(title, width, height, w.minimized)) continue;
      CaptureSource s;
      // Only the low 32 bits of the handle fit the id; the capture loop masks handles the same way
      // to find the window again.
      s.id = quint32(w.handle & 0xFFFFFFFFu);
      s.name = title;
      s.sourceType = QStringLiteral("window");
      s.width = width;
      s.height = height;
      if (const auto image = capture.grabWindow(w)) s.thumbnail = make_thumbnail(*image);
      out.push_back(std::move(s));
    }
  }
  return out;
}

QString jsonText(const std::vector<CaptureSource> &sources) {
  std::vector<QString> members;
  members.reserve(sources.size());
  for (const CaptureSource &s : sources) members.push_back(s.jsonText());
  return json::arrayText(members);
}

}  // namespace brivan::capture
