#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

class QWebEnginePage;

namespace brivan::platform {

class App;
class WebviewWindow;

// The host object one page talks to: calls in, one answer out; events and
// channel messages out.
class PageBridge final : public QObject {
  Q_OBJECT

 public:
  PageBridge(App &app, WebviewWindow &window, QWebEnginePage &page);

  // From the page. kind is "json" (payload: the arguments object as text) or
  // "bytes" (payload: base64 of a raw byte payload).
  Q_INVOKABLE void invoke(int callId, const QString &command, const QString &kind, const QString &payload);

  void sendEvent(const QString &name, const QJsonValue &payload);
  void sendChannel(int channelId, const QJsonValue &message);
  void sendChannelBytes(int channelId, const QByteArray &bytes);

 signals:
  void reply(int callId, bool ok, const QString &payload);
  void event(const QString &name, const QString &payload);
  void channelMessage(int channelId, const QString &kind, const QString &payload);

 private:
  App &app_;
  WebviewWindow &window_;
  QPointer<QWebEnginePage> page_;
};

}  // namespace brivan::platform
