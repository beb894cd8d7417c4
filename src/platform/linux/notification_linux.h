#pragma once

#include "src/platform/notifications/platform_notification.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace brivan::platform::linux_desktop {

// The freedesktop notification service on the session bus.
inline constexpr const char *kNotificationService = "org.freedesktop.Notifications";
inline constexpr const char *kNotificationPath = "/org/freedesktop/Notifications";
inline constexpr const char *kNotificationInterface = "org.freedesktop.Notifications";

// Escapes the characters the service would read as markup.
inline QString escapeMarkup(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('&'))
      out += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<'))
      out += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>'))
      out += QStringLiteral("&gt;");
    else
      out += c;
  }
  return out;
}

// The arguments of the service's Notify call, in its order: application name,
// id to replace, icon, summary, body, actions, hints, expiry. The body is
// escaped when the service reads markup in it; a click runs the default action.
inline QVariantList notifyArguments(const NotificationRequest &request, const QString &appName, bool bodyMarkup) {
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("brivan"));
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
  if (request.silent) hints.insert(QStringLiteral("suppress-sound"), true);
  const QStringList actions{QStringLiteral("default"), appName};
  return {appName,
          QVariant::fromValue<quint32>(0),
          request.icon,
          request.title,
          bodyMarkup ? escapeMarkup(request.body) : request.body,
          actions,
          hints,
          QVariant::fromValue<qint32>(-1)};
}

}  // namespace brivan::platform::linux_desktop
