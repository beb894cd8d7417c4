/*
 * Carries calls from one page to the application, and answers, events and channel messages back. A
 * call is unpacked into a CommandCall whose callbacks emit the reply signal with the page's call
 * id, and is then dispatched. Whatever goes out travels as text, either JSON or base64.
 */
#include "src/platform/framework/platform_bridge.h"

#include "src/core/json_text.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_webview_window.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QWebEnginePage>

#include <memory>

namespace brivan::platform {

// The page is the QObject parent and deletes the bridge with itself; the app and window are plain
// references and must outlive it.
PageBridge::PageBridge(App &app, WebviewWindow &window, QWebEnginePage &page)
    : QObject(&page), app_(app), window_(window), page_(&page) {}

void PageBridge::invoke(int callId, const QString &command, const QString &kind, const QString &payload) {
  CommandCall call;
  call.name = command;
  call.window = &window_;
  call.pageUrl = page_ ? page_->url() : QUrl();
  if (kind == QLatin1String("bytes")) {
    call.bytesPayload = true;
    call.bytes = QByteArray::fromBase64(payload.toLatin1());
  } else {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
    // Text that is not a JSON object leaves the arguments empty, and the call is still dispatched.
    if (doc.isObject()) call.args = doc.object();
  }
  // One answer per call, whichever way it comes and however late.
  auto answered = std::make_shared<bool>(false);
  // A late answer may find the bridge deleted; the guarded pointer then drops it.
  QPointer<PageBridge> self(this);
  call.resolve = [self, callId, answered](const QJsonValue &value) {
    if (*answered || !self) return;
    *answered = true;
    emit self->reply(callId, true, json::text(value));
  };
  // Text that is already JSON goes out as it is, keys in the order written.
  call.resolveJson = [self, callId, answered](const QString &jsonText) {
    if (*answered || !self) return;
    *answered = true;
    emit self->reply(callId, true, jsonText);
  };
  call.reject = [self, callId, answered](const QString &text) {
    if (*answered || !self) return;
    *answered = true;
    emit self->reply(callId, false, text);
  };
  // "call" ends with this function, so a handler that answers later has to keep its own copy of
  // the callbacks.
  app_.dispatch(call);
}

void PageBridge::sendEvent(const QString &name, const QJsonValue &payload) { emit event(name, json::text(payload)); }

void PageBridge::sendChannel(int channelId, const QJsonValue &message) {
  emit channelMessage(channelId, QStringLiteral("json"), json::text(message));
}

void PageBridge::sendChannelBytes(int channelId, const QByteArray &bytes) {
  emit channelMessage(channelId, QStringLiteral("bytes"), QString::fromLatin1(bytes.toBase64()));
}

}  // namespace brivan::platform
