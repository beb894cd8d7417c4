#include "config/capability.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_facilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QUrl>

namespace brivan::platform {
namespace {

// Opens addresses in the system's default programs (the desktop's own opener),
// limited to the scope "mailto:*", "tel:*", "http://*", "https://*".
class OpenerFacility final : public Facility {
 public:
  [[nodiscard]] QString id() const override { return QStringLiteral("opener"); }

  void handle(const QString &command, CommandCall &call) override {
    if (command == QLatin1String("open_url")) return openUrl(call);
    if (command == QLatin1String("reveal_item_in_dir")) return reveal(call);
    Facility::handle(command, call);
  }

 private:
  static void openUrl(CommandCall &call) {
    const auto text = stringArg(call, QStringLiteral("open_url"), QStringLiteral("url"));
    if (!text) return;
    const QJsonValue with = call.args.value(QStringLiteral("with"));
    if (!with.isNull() && !with.isUndefined()) {
      return call.reject(QStringLiteral("opening with a chosen program is not available on this platform"));
    }
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || !config::openerScopeAllows(*text)) {
      return call.reject(QStringLiteral("Not allowed to open url %1").arg(*text));
    }
    if (!QDesktopServices::openUrl(url)) return call.reject(QStringLiteral("failed to open %1").arg(*text));
    call.resolve(QJsonValue());
  }

  // Shows the folder that holds each path. The desktop's opener shows the
  // folder; it cannot select the item in it.
  static void reveal(CommandCall &call) {
    QStringList paths;
    if (call.args.value(QStringLiteral("paths")).isArray()) {
      for (const QJsonValue &p : call.args.value(QStringLiteral("paths")).toArray()) paths << p.toString();
    } else {
      const auto path = stringArg(call, QStringLiteral("reveal_item_in_dir"), QStringLiteral("path"));
      if (!path) return;
      paths << *path;
    }
    if (paths.isEmpty()) return call.reject(QStringLiteral("no path to reveal"));
    QStringList folders;
    for (const QString &path : paths) {
      const QFileInfo info(path);
      if (path.isEmpty() || !info.isAbsolute())
        return call.reject(QStringLiteral("%1 is not an absolute path").arg(path));
      if (!info.exists()) return call.reject(QStringLiteral("%1 does not exist").arg(path));
      const QString folder = info.absoluteDir().absolutePath();
      if (!folders.contains(folder)) folders << folder;
    }
    for (const QString &folder : folders) {
      if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        return call.reject(QStringLiteral("failed to open %1").arg(folder));
      }
    }
    call.resolve(QJsonValue());
  }
};

}  // namespace

std::unique_ptr<Facility> makeOpenerFacility() {
  return std::make_unique<OpenerFacility>();
}

}  // namespace brivan::platform
