#include "config/capability.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_facilities.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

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
    if (openWatched(*text, call)) return;
    if (!QDesktopServices::openUrl(url)) return call.reject(QStringLiteral("failed to open %1").arg(*text));
    call.resolve(QJsonValue());
  }

  // How long the desktop's opener may take to say that it found no program. One that runs longer
  // has started a program that it waits for (a browser named by $BROWSER runs in the foreground).
  static constexpr int kOpenerVerdictMs = 5000;

  // Where the desktop's opener is xdg-open, its exit status tells whether a program took the
  // address; starting it, all the toolkit's own opener reports, does not. Answers false where
  // there is no xdg-open, leaving the call to the toolkit.
  static bool openWatched(const QString &text, CommandCall &call) {
#if defined(Q_OS_LINUX)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    auto *process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered, resolve = call.resolve, reject = call.reject, text](bool opened) {
      if (*answered) return;
      *answered = true;
      if (opened) {
        resolve(QJsonValue());
      } else {
        reject(QStringLiteral("failed to open %1").arg(text));
      }
    };
    QObject::connect(process, &QProcess::finished, process, [process, answer](int code, QProcess::ExitStatus status) {
      answer(status == QProcess::NormalExit && code == 0);
      process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      answer(false);
      process->deleteLater();
    });
    QTimer::singleShot(kOpenerVerdictMs, process, [answer] { answer(true); });
    process->start(opener, {text});
    return true;
#else
    (void)text;
    (void)call;
    return false;
#endif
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
