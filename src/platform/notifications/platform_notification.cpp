/*
 * Serves desktop notifications on both sides of the page bridge. The script replaces the page's
 * Notification with a class that sends commands; handle() routes each command to a method, and the
 * service's answers settle the call later through callbacks. The service's ids tie the two sides
 * together: active_ keeps the shown requests here, the script's `shown` map keeps the page's
 * objects, and the clicked and closed events carry the id across. setup() must run before the
 * service can report anything, because both event handlers use app_ without a check.
 */
#include "src/platform/notifications/platform_notification.h"

#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_facilities.h"

#include <QJsonArray>

#include <map>

namespace brivan::platform {
namespace {

// Replaces the page's notification object with one that goes through the
// facility. `%PERMISSION%` is the state when the page was created.
constexpr const char *kPageScript = R"JS((function () {
  "use strict";
  var ipc = window.__BRIVAN_IPC__;
  if (!ipc) return;
  var permission = "%PERMISSION%";
  function refreshPermission() {
    return ipc.invoke("plugin:notification|permission_state").then(
      function (state) {
        permission = state;
        return state;
      },
      function () {
        return permission;
      },
    );
  }
  // The state in the script is the host's when the page was made; the host
  // may have learned it only since.
  refreshPermission();
  var shown = new Map(); // host id -> notification
  function fire(target, type) {
    var event = new Event(type);
    var handler = target["on" + type];
    if (typeof handler === "function") {
      try {
        handler.call(target, event);
      } catch (e) {
        setTimeout(function () {
          throw e;
        });
      }
    }
    target.dispatchEvent(event);
  }
  ipc.listen("notification://clicked", function (payload) {
    var n = payload && shown.get(payload.id);
    if (n) fire(n, "click");
  });
  ipc.listen("notification://closed", function (payload) {
    var n = payload && shown.get(payload.id);
    if (!n) return;
    shown.delete(payload.id);
    fire(n, "close");
  });
  class Notification extends EventTarget {
    constructor(title, options) {
      super();
      if (arguments.length === 0) {
        throw new TypeError("Failed to construct 'Notification': 1 argument required, but only 0 present.");
      }
      var o = options || {};
      this.title = String(title);
      this.body = o.body == null ? "" : String(o.body);
      this.icon = o.icon == null ? "" : String(o.icon);
      this.tag = o.tag == null ? "" : String(o.tag);
      this.silent = !!o.silent;
      this.data = o.data === undefined ? null : o.data;
      this.onshow = this.onclick = this.onclose = this.onerror = null;
      var self = this;
      if (permission === "denied") {
        setTimeout(function () {
          fire(self, "error");
        });
        return;
      }
      ipc
        .invoke("plugin:notification|notify", {
          options: { title: this.title, body: this.body, icon: this.icon || null, silent: this.silent },
        })
        .then(
          function (id) {
            permission = "granted";
            self._id = id;
            shown.set(id, self);
            fire(self, "show");
          },
          function () {
            refreshPermission().then(function () {
              fire(self, "error");
            });
          },
        );
    }
    close() {
      if (this._id === undefined) return;
      ipc.invoke("plugin:notification|cancel", { notifications: [this._id] }).catch(function () {});
    }
    static get permission() {
      return permission;
    }
    static get maxActions() {
      return 0;
    }
    static requestPermission(callback) {
      return ipc.invoke("plugin:notification|request_permission").then(
        function (state) {
          permission = state;
          if (typeof callback === "function") callback(state);
          return state;
        },
        function () {
          return permission;
        },
      );
    }
  }
  Object.defineProperty(window, "Notification", { value: Notification, writable: true, configurable: true });
})();)JS";

class NotificationFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("notification"); }

  void setup(App &app) override { app_ = &app; }

  // Reaching the session bus takes tens of milliseconds; the first page does
  // not wait for it. Until then the page's permission is "default", and its
  // first question about it comes after this.
  void started(App &) override { (void)service(); }

  // Looks at service_ directly instead of calling service(), so that building the script never
  // creates the service. Without a service, or before its first answer, the page starts with
  // "default" and the script's refreshPermission() corrects it afterwards.
  [[nodiscard]] QString pageScript() const override {
    const std::optional<bool> known = service_ ? service_->knownAvailability() : std::nullopt;
    return QString::fromUtf8(kPageScript).replace(QStringLiteral("%PERMISSION%"), permissionStateText(known));
  }

  void handle(const QString &command, CommandCall &call) override {
    using Handler = void (NotificationFacility::*)(const QString &, CommandCall &);
    // Built once, on the first command. Several names share a method, which is why the methods
    // receive the command name: a rejection then names the command the page really sent, "cancel"
    // or "remove_active" for example.
    static const std::map<QString, Handler> table = {
        {QStringLiteral("notify"), &NotificationFacility::notify},
        {QStringLiteral("show"), &NotificationFacility::notify},
        {QStringLiteral("is_permission_granted"), &NotificationFacility::isPermissionGranted},
        {QStringLiteral("request_permission"), &NotificationFacility::permissionState},
        {QStringLiteral("permission_state"), &NotificationFacility::permissionState},
        {QStringLiteral("check_permissions"), &NotificationFacility::permissionState},
        {QStringLiteral("get_active"), &NotificationFacility::getActive},
        {QStringLiteral("get_pending"), &NotificationFacility::getPending},
        {QStringLiteral("remove_active"), &NotificationFacility::removeActive},
        {QStringLiteral("cancel"), &NotificationFacility::removeActive},
    };
    const auto it = table.find(command);
    if (it == table.end()) return Facility::handle(command, call);
    (this->*(it->second))(command, call);
  }

 private:
  // This desktop asks no permission: notifications are granted whenever it has
  // a service to show them with. `done` runs once that is known, never on a wait.
  void whenGranted(std::function<void(bool)> done) { service().availability(std::move(done)); }

  NotificationService &service() {
    // The service is made on first use and the callbacks are set before the reference is handed
    // out, so no notification can be shown whose click or close would go unheard. They capture
    // `this`, which works because the facility owns the service.
    if (!service_) {
      service_ = makeNotificationService();
      service_->onClicked = [this](quint32 id) { clicked(id); };
      service_->onClosed = [this](quint32 id) { closed(id); };
    }
    return *service_;
  }

  // The request is checked before the service is asked, so malformed options are rejected with
  // their reason even on a desktop without notifications.
  void notify(const QString &command, CommandCall &call) {
    QString reason;
    const auto request = readNotificationRequest(call.args, &reason);
    if (!request) return call.reject(invalidArgsText(QStringLiteral("options"), command, reason));
    // `call` is only a reference and the service may answer after this method has returned, so the
    // lambdas take copies of both answers and of the request.
    auto resolve = call.resolve;
    auto reject = call.reject;
    whenGranted([this, request = *request, resolve, reject](bool granted) {
      if (!granted) return reject(QStringLiteral("the desktop has no notification service"));
      service().show(request, [this, request, resolve, reject](std::optional<quint32> id, const QString &error) {
        if (!id) return reject(QStringLiteral("the notification could not be shown: %1").arg(error));
        // Stored before the call resolves: by the time the page learns the id, get_active lists it
        // and cancel accepts it.
        active_[*id] = request;
        // QJsonValue has no constructor for quint32 and the conversion would be ambiguous; qint64
        // holds the full range of ids.
        resolve(QJsonValue(static_cast<qint64>(*id)));
      });
    });
  }

  void isPermissionGranted(const QString &, CommandCall &call) {
    whenGranted([resolve = call.resolve](bool granted) { resolve(granted); });
  }

  // Serves three commands, request_permission among them, and prompts nobody. It answers only once
  // availability is known, so the text is "granted" or "denied" here, never "default".
  void permissionState(const QString &, CommandCall &call) {
    whenGranted([resolve = call.resolve](bool granted) { resolve(permissionStateText(granted)); });
  }

  // Lists the notifications in ascending id, the order of the map. The objects carry an `id`, so
  // the page can hand them back to remove_active as they are.
  void getActive(const QString &, CommandCall &call) {
    QJsonArray out;
    for (const auto &[id, request] : active_) {
      out.append(QJsonObject{{QStringLiteral("id"), static_cast<qint64>(id)},
                             {QStringLiteral("title"), request.title},
                             {QStringLiteral("body"), request.body}});
    }
    call.resolve(out);
  }

  void getPending(const QString &, CommandCall &call) { call.resolve(QJsonArray()); }

  // `notifications`: ids, or objects with an `id`.
  void removeActive(const QString &command, CommandCall &call) {
    const QJsonValue list = call.args.value(QStringLiteral("notifications"));
    if (!list.isArray()) {
      return call.reject(invalidArgsText(QStringLiteral("notifications"), command,
                                         QStringLiteral("expected a sequence of notification ids")));
    }
    // All entries are read before the first notification is closed, so one bad entry rejects the
    // call and leaves every notification as it was.
    std::vector<quint32> ids;
    for (const QJsonValue &entry : list.toArray()) {
      const QJsonValue id = entry.isObject() ? entry.toObject().value(QStringLiteral("id")) : entry;
      const double value = id.toDouble(-1);
      // The range is tested before the cast, because converting a double outside quint32's range
      // is undefined. The last comparison refuses fractions: 7.5 casts to 7, which differs. An
      // object without an `id` gives an undefined value and fails isDouble().
      if (!id.isDouble() || value < 0 || value > 4294967295.0 || value != static_cast<quint32>(value)) {
        return call.reject(invalidArgsText(QStringLiteral("notifications"), command,
                                           QStringLiteral("expected a sequence of notification ids")));
      }
      ids.push_back(static_cast<quint32>(value));
    }
    for (const quint32 id : ids) {
      // Only ids still in active_ reach the service, and erasing comes first, so a repeated id is
      // closed once: for [5, 5] the second erase returns 0. Unknown ids are skipped without an
      // error.
      if (active_.erase(id) > 0) service().close(id);
    }
    call.resolve(QJsonValue());
  }

  // A click brings the window forward and tells the page.
  void clicked(quint32 id) {
    // Ids that are not in active_ are ignored. The entry stays after a click; it leaves the map
    // through closed() or removeActive().
    if (!active_.count(id)) return;
    // The window may be missing; the page's event is sent either way.
    if (Window *window = app_->window(QStringLiteral("main"))) {
      window->unminimize();
      window->show();
      window->setFocus();
    }
    app_->emitEvent(QStringLiteral("notification://clicked"),
                    QJsonObject{{QStringLiteral("id"), static_cast<qint64>(id)}});
  }

  void closed(quint32 id) {
    // Erasing is also the check that the id is known, so a second report for the same notification
    // emits nothing.
    if (active_.erase(id) == 0) return;
    app_->emitEvent(QStringLiteral("notification://closed"),
                    QJsonObject{{QStringLiteral("id"), static_cast<qint64>(id)}});
  }

  // Null until setup(); not owned.
  App *app_ = nullptr;
  std::unique_ptr<NotificationService> service_;
  // Keyed by the id the service gave. An entry exists from a successful show until the
  // notification is reported closed or removed by command.
  std::map<quint32, NotificationRequest> active_;
};

}  // namespace

std::unique_ptr<Facility> makeNotificationFacility() {
  return std::make_unique<NotificationFacility>();
}

}  // namespace brivan::platform
