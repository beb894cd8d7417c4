#include "src/platform/linux/notification_linux.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <QObject>

#include <vector>

namespace brivan::platform {
namespace linux_desktop {
namespace {

// How long a question to the bus or the service may take before it counts as
// failed, and how old a negative or failed answer may grow before it is asked
// again.
constexpr int kQuestionTimeoutMs = 3000;
constexpr int kNotifyTimeoutMs = 5000;
constexpr qint64 kAskAgainAfterMs = 30'000;

// An answer kept with its age.
template <typename T>
struct Kept {
  std::optional<T> value;
  QElapsedTimer age;
  bool asking = false;

  void keep(T v) {
    value = std::move(v);
    age.start();
  }
  [[nodiscard]] bool stale(bool negative) const {
    return !value || (negative && age.hasExpired(kAskAgainAfterMs));
  }
};

// Freedesktop notifications over the session bus. Every call is asynchronous:
// the answers come back through the event loop.
class DBusNotificationService final : public QObject, public NotificationService {
  Q_OBJECT

 public:
  DBusNotificationService() : bus_(QDBusConnection::sessionBus()) {
    if (!bus_.isConnected()) {
      available_.keep(false);
      return;
    }
    const QString service = QLatin1String(kNotificationService);
    const QString path = QLatin1String(kNotificationPath);
    const QString interface = QLatin1String(kNotificationInterface);
    // Subscribing only registers a match rule with the bus; it waits for no answer.
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvoked(quint32, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(notificationClosed(quint32, quint32)));
    askAvailability();
  }

  std::optional<bool> knownAvailability() const override { return available_.value; }

  void availability(std::function<void(bool)> done) override {
    if (!bus_.isConnected()) return done(false);
    if (!available_.stale(available_.value == false)) return done(*available_.value);
    waiting_.push_back(std::move(done));
    askAvailability();
  }

  void show(const NotificationRequest &request, Shown done) override {
    if (!bus_.isConnected()) return done(std::nullopt, QStringLiteral("the desktop has no session bus"));
    askCapabilities();
    QDBusMessage call = message(QStringLiteral("Notify"));
    call.setArguments(notifyArguments(request, QCoreApplication::applicationName(), bodyMarkup()));
    watch(bus_.asyncCall(call, kNotifyTimeoutMs), [this, done = std::move(done)](QDBusPendingCallWatcher &w) {
      const QDBusPendingReply<quint32> reply = w;
      if (reply.isError()) {
        // The service may have gone: ask again before the next one.
        available_.value.reset();
        return done(std::nullopt, reply.error().message());
      }
      done(reply.value(), QString());
    });
  }

  void close(quint32 id) override {
    if (!bus_.isConnected()) return;
    QDBusMessage call = message(QStringLiteral("CloseNotification"));
    call.setArguments({QVariant::fromValue(id)});
    bus_.asyncCall(call, kQuestionTimeoutMs);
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

  static QDBusMessage busMessage(const QString &method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
  }

  void watch(const QDBusPendingCall &pending, std::function<void(QDBusPendingCallWatcher &)> onAnswer) {
    auto *watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [onAnswer = std::move(onAnswer)](QDBusPendingCallWatcher *w) {
              w->deleteLater();
              onAnswer(*w);
            });
  }

  // Whether a program owns the service's name, else whether the bus can start one.
  void askAvailability() {
    if (available_.asking || !bus_.isConnected()) return;
    available_.asking = true;
    QDBusMessage hasOwner = busMessage(QStringLiteral("NameHasOwner"));
    hasOwner.setArguments({QLatin1String(kNotificationService)});
    watch(bus_.asyncCall(hasOwner, kQuestionTimeoutMs), [this](QDBusPendingCallWatcher &w) {
      const QDBusPendingReply<bool> owned = w;
      if (owned.isValid() && owned.value()) return answerAvailability(true);
      watch(bus_.asyncCall(busMessage(QStringLiteral("ListActivatableNames")), kQuestionTimeoutMs),
            [this](QDBusPendingCallWatcher &w2) {
              const QDBusPendingReply<QStringList> names = w2;
              answerAvailability(names.isValid() && names.value().contains(QLatin1String(kNotificationService)));
            });
    });
  }

  void answerAvailability(bool available) {
    available_.asking = false;
    available_.keep(available);
    if (available) askCapabilities();
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(waiting_);
    for (auto &done : waiting) done(available);
  }

  // Whether the service reads markup in bodies. Until it has said, and when it
  // cannot say, bodies are escaped: the safe side.
  void askCapabilities() {
    if (capabilities_.asking || !capabilities_.stale(!capabilities_.value || !*capabilities_.value)) return;
    capabilities_.asking = true;
    watch(bus_.asyncCall(message(QStringLiteral("GetCapabilities")), kQuestionTimeoutMs),
          [this](QDBusPendingCallWatcher &w) {
            capabilities_.asking = false;
            const QDBusPendingReply<QStringList> caps = w;
            capabilities_.keep(caps.isValid() ? std::optional<QStringList>(caps.value()) : std::nullopt);
          });
  }

  bool bodyMarkup() const {
    return !capabilities_.value || !*capabilities_.value ||
           (*capabilities_.value)->contains(QStringLiteral("body-markup"));
  }

  QDBusConnection bus_;
  Kept<bool> available_;
  std::vector<std::function<void(bool)>> waiting_;
  // nullopt inside: the service could not say.
  Kept<std::optional<QStringList>> capabilities_;
};

}  // namespace
}  // namespace linux_desktop

std::unique_ptr<NotificationService> makeNotificationService() {
  return std::make_unique<linux_desktop::DBusNotificationService>();
}

}  // namespace brivan::platform

#include "notification_linux.moc"
