#include "src/platform/linux/notification_linux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QObject>

namespace brivan::platform {
namespace linux_desktop {
namespace {

// Freedesktop notifications over the session bus.
class DBusNotificationService final : public QObject, public NotificationService {
  Q_OBJECT

 public:
  DBusNotificationService() : bus_(QDBusConnection::sessionBus()) {
    if (!bus_.isConnected()) return;
    const QString service = QLatin1String(kNotificationService);
    const QString path = QLatin1String(kNotificationPath);
    const QString interface = QLatin1String(kNotificationInterface);
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvoked(quint32, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(notificationClosed(quint32, quint32)));
  }

  bool available() override {
    if (!bus_.isConnected() || !bus_.interface()) return false;
    const QString service = QLatin1String(kNotificationService);
    const QDBusReply<bool> registered = bus_.interface()->isServiceRegistered(service);
    if (registered.isValid() && registered.value()) return true;
    const QDBusReply<QStringList> activatable = bus_.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(service);
  }

  void show(const NotificationRequest &request, Shown done) override {
    if (!bus_.isConnected()) return done(std::nullopt, QStringLiteral("the desktop has no session bus"));
    QDBusMessage call = message(QStringLiteral("Notify"));
    call.setArguments(notifyArguments(request, QCoreApplication::applicationName(), bodyMarkup()));
    auto *watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher *w) {
      const QDBusPendingReply<quint32> reply = *w;
      w->deleteLater();
      if (reply.isError()) return done(std::nullopt, reply.error().message());
      done(reply.value(), QString());
    });
  }

  void close(quint32 id) override {
    if (!bus_.isConnected()) return;
    QDBusMessage call = message(QStringLiteral("CloseNotification"));
    call.setArguments({QVariant::fromValue(id)});
    bus_.asyncCall(call);
  }

 private slots:
  void actionInvoked(quint32 id, const QString &action) {
    if (action == QLatin1String("default") && onClicked) onClicked(id);
  }
  void notificationClosed(quint32 id, quint32 reason) {
    (void)reason;
    if (onClosed) onClosed(id);
  }

 private:
  static QDBusMessage message(const QString &method) {
    return QDBusMessage::createMethodCall(QLatin1String(kNotificationService), QLatin1String(kNotificationPath),
                                          QLatin1String(kNotificationInterface), method);
  }

  // Whether the service reads markup in bodies; asked once.
  bool bodyMarkup() {
    if (!markup_) {
      const QDBusReply<QStringList> caps = bus_.call(message(QStringLiteral("GetCapabilities")));
      if (!caps.isValid()) return true;  // not known yet: escaping is the safe side
      markup_ = caps.value().contains(QStringLiteral("body-markup"));
    }
    return *markup_;
  }

  QDBusConnection bus_;
  std::optional<bool> markup_;
};

}  // namespace
}  // namespace linux_desktop

std::unique_ptr<NotificationService> makeNotificationService() {
  return std::make_unique<linux_desktop::DBusNotificationService>();
}

}  // namespace brivan::platform

#include "notification_linux.moc"
