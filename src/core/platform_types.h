#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace brivan::platform {

class Window;
class App;

// nullopt when an operation succeeded, else the reason it failed.
using OpResult = std::optional<QString>;

// A monitor as the window system reports it.
struct Monitor {
  quint32 width = 0;   // physical pixels
  quint32 height = 0;  // physical pixels
  double scale = 1.0;  // physical pixels per logical pixel
};

// One call from a page. Every call is answered exactly once, through resolve or reject.
struct CommandCall {
  QString name;
  QJsonObject args;
  bool bytesPayload = false;  // the page sent raw bytes instead of a JSON object
  QByteArray bytes;
  Window *window = nullptr;   // the calling web view's window; null when it has none
  QUrl pageUrl;               // the calling document
  std::function<void(const QJsonValue &)> resolve;
  // Answers with text that is already JSON, sent as it is (keys keep their order).
  std::function<void(const QString &jsonText)> resolveJson;
  std::function<void(const QString &)> reject;
};

// A window event as the listeners receive it.
struct WindowEvent {
  // StateChanged: maximised, minimised or shown again, whoever changed it.
  enum class Kind { CloseRequested, Focused, Blurred, Resized, Moved, StateChanged, Destroyed };
  Kind kind;
  bool closePrevented = false;
  void preventClose() { closePrevented = true; }
};

}  // namespace brivan::platform
