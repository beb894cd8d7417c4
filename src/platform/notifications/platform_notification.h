#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace brivan::platform {

// One desktop notification as the page asks for it.
struct NotificationRequest {
  QString title;
  QString body;
  QString icon;  // an icon name or a file path; empty for the application's own
  bool silent = false;
};

// Reads the `options` object of "notify" and "show". Answers nullopt and the
// reason when the title is missing or a field has the wrong type.
inline std::optional<NotificationRequest> readNotificationRequest(const QJsonObject &args, QString *reason) {
  const auto refuse = [reason](const QString &why) -> std::optional<NotificationRequest> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  const QJsonValue options = args.value(QStringLiteral("options"));
  if (!options.isObject()) return refuse(QStringLiteral("`options` must be an object"));
  const QJsonObject o = options.toObject();
  NotificationRequest request;
  const QJsonValue title = o.value(QStringLiteral("title"));
  if (!title.isString() || title.toString().isEmpty()) return refuse(QStringLiteral("`title` must be a text"));
  request.title = title.toString();
  for (const auto &[key, target] :
       {std::pair{QStringLiteral("body"), &request.body}, std::pair{QStringLiteral("icon"), &request.icon}}) {
    const QJsonValue value = o.value(key);
    if (value.isNull() || value.isUndefined()) continue;
    if (!value.isString()) return refuse(QStringLiteral("`%1` must be a text").arg(key));
    *target = value.toString();
  }
  const QJsonValue silent = o.value(QStringLiteral("silent"));
  if (!silent.isNull() && !silent.isUndefined()) {
    if (!silent.isBool()) return refuse(QStringLiteral("`silent` must be a boolean"));
    request.silent = silent.toBool();
  }
  return request;
}

// The permission states the page's notification object knows; "default"
// while the host has not learned yet whether it can show notifications.
inline QString permissionStateText(std::optional<bool> granted) {
  if (!granted) return QStringLiteral("default");
  return *granted ? QStringLiteral("granted") : QStringLiteral("denied");
}

// The desktop's notification service. Nothing here waits for the service: a
// service that never answers costs the window nothing.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Whether the desktop has a notification service to show notifications
  // with, as last learned; nullopt before the first answer.
  [[nodiscard]] virtual std::optional<bool> knownAvailability() const = 0;

  // Calls `done` with the answer: at once when a usable one is kept, else
  // when the question asked in the background is answered. A failed question
  // counts as "no service" and, like every negative answer, is asked again
  // after a while.
  virtual void availability(std::function<void(bool)> done) = 0;

  // Shows one notification; `done` receives its id, or the reason it failed.
  using Shown = std::function<void(std::optional<quint32> id, const QString &error)>;
  virtual void show(const NotificationRequest &request, Shown done) = 0;

  // Closes a notification that is still shown.
  virtual void close(quint32 id) = 0;

  // The user clicked a notification (its default action), or it went away.
  std::function<void(quint32 id)> onClicked;
  std::function<void(quint32 id)> onClosed;
};

// The notification service of this desktop.
std::unique_ptr<NotificationService> makeNotificationService();

}  // namespace brivan::platform
