/*
 * Turns start at login on and off through one desktop entry file and answers commands about it.
 * Each operation works out the path afresh and caches nothing, so the file on disk is the only
 * record and a change made outside the program shows at the next query. In handle, an empty
 * OpResult resolves the call and a text becomes its rejection.
 */
#include "src/platform/autostart/platform_autostart.h"

#include "src/platform/framework/platform_facilities.h"
#include "src/platform/linux/desktop_entry_linux.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace brivan::platform {
namespace {

const QLatin1String kEntryName("brivan.desktop");

}  // namespace

QString AutostartFacility::entryPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) return {};
  return config + QLatin1String("/autostart/") + kEntryName;
}

std::optional<bool> AutostartFacility::isEnabled(QString *error) const {
  const QString path = entryPath();
  // Gives nullopt, which means "unknown" and is distinct from false, and stores the reason only if
  // the caller passed a place for it.
  const auto fail = [error](const QString &text) -> std::optional<bool> {
    if (error) *error = text;
    return std::nullopt;
  };
  if (path.isEmpty()) return fail(QStringLiteral("no configuration directory for the autostart entry"));
  QFile file(path);
  // A missing entry is a plain "off"; without this check the open below would report it as an
  // error.
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("cannot read the autostart entry %1: %2").arg(path, file.errorString()));
  }
  // An entry the user switched off in the desktop's settings stays on disk.
  bool inMainGroup = false;
  for (const QByteArray &raw : file.readAll().split('\n')) {
    const QByteArray line = raw.trimmed();
    // Each section header decides the flag anew, so the same keys under a later section do not
    // count.
    if (line.startsWith('[')) inMainGroup = line == "[Desktop Entry]";
    if (!inMainGroup) continue;
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return false;
  }
  return true;
}

OpResult AutostartFacility::enable() const {
  const QString path = entryPath();
  if (path.isEmpty()) return QStringLiteral("no configuration directory for the autostart entry");
  // mkpath also succeeds when the directory is already there.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return QStringLiteral("cannot create the autostart directory %1").arg(QFileInfo(path).absolutePath());
  }
  const std::optional<QString> entry = linux_desktop::autostartDesktopEntry(
      QStringLiteral("Brivan"), QCoreApplication::applicationFilePath(), arguments_);
  if (!entry) return QStringLiteral("the program's path cannot be written into the autostart entry");
  // The new text replaces the old entry only at commit, so a failed write leaves the previous file
  // whole. On success the whole file is replaced, including any line that had switched it off.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(entry->toUtf8()) < 0 || !file.commit()) {
    return QStringLiteral("cannot write the autostart entry %1: %2").arg(path, file.errorString());
  }
  return std::nullopt;
}

OpResult AutostartFacility::disable() const {
  const QString path = entryPath();
  if (path.isEmpty()) return QStringLiteral("no configuration directory for the autostart entry");
  QFile file(path);
  // An entry that is already gone counts as success, so disabling twice is harmless.
  if (file.exists() && !file.remove()) {
    return QStringLiteral("cannot remove the autostart entry %1: %2").arg(path, file.errorString());
  }
  return std::nullopt;
}

void AutostartFacility::handle(const QString &command, CommandCall &call) {
  if (command == QLatin1String("is_enabled")) {
    QString error;
    const std::optional<bool> enabled = isEnabled(&error);
    return enabled ? call.resolve(*enabled) : call.reject(error);
  }
  if (command == QLatin1String("enable") || command == QLatin1String("disable")) {
    const OpResult failure = command == QLatin1String("enable") ? enable() : disable();
    return failure ? call.reject(*failure) : call.resolve(QJsonValue::Null);
  }
  Facility::handle(command, call);
}

std::unique_ptr<Facility> makeAutostartFacility(QStringList arguments) {
  return std::make_unique<AutostartFacility>(std::move(arguments));
}

}  // namespace brivan::platform
