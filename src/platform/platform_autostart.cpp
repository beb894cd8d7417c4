/*
 * Keeps the user's autostart entry, a desktop file, and answers the commands that query, write and
 * remove it. The file is the whole state: nothing is cached, so a change made by the desktop's
 * settings shows at the next isEnabled(). All three operations take the path from entryPath() and
 * fail when it is empty. In an OpResult a text means failure and nullopt success.
 */
#include "src/platform/platform_autostart.h"

#include "src/platform/platform_facilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace brivan::platform {
namespace {

const QLatin1String kEntryName("brivan.desktop");

// One Exec argument by the desktop-entry rules: quoted when it holds a
// reserved character, '"', '`', '$' and '\' escaped inside the quotes, '%'
// doubled; then escaped once more as a string value.
QString execArgument(const QString &argument) {
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString arg = argument;
  // '%' starts a field code in Exec, so a literal one is doubled: "100%" becomes "100%%".
  arg.replace(QLatin1Char('%'), QLatin1String("%%"));
  // An empty argument needs the quotes too, or it would vanish from the command line.
  bool quote = arg.isEmpty();
  for (const QChar ch : arg) quote = quote || reserved.contains(ch);
  if (quote) {
    QString inner;
    for (const QChar ch : arg) {
      if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\')) {
        inner += QLatin1Char('\\');
      }
      inner += ch;
    }
    arg = QLatin1Char('"') + inner + QLatin1Char('"');
  }
  // Runs last so that it also doubles the backslashes added above: a$b is first quoted as "a\$b"
  // and ends as "a\\$b", and one backslash in the argument ends as four.
  arg.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  return arg;
}

}  // namespace

QString AutostartFacility::entryPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) return {};
  return config + QLatin1String("/autostart/") + kEntryName;
}

// nullopt means the state could not be read, with the reason in `error`; a missing file is a plain
// false.
std::optional<bool> AutostartFacility::isEnabled(QString *error) const {
  const QString path = entryPath();
  const auto fail = [error](const QString &text) -> std::optional<bool> {
    if (error) *error = text;
    return std::nullopt;
  };
  if (path.isEmpty()) return fail(QStringLiteral("no configuration directory for the autostart entry"));
  QFile file(path);
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) {
    return fail(QStringLiteral("cannot read the autostart entry %1: %2").arg(path, file.errorString()));
  }
  // An entry the user switched off in the desktop's settings stays on disk.
  bool inMainGroup = false;
  for (const QByteArray &raw : file.readAll().split('\n')) {
    const QByteArray line = raw.trimmed();
    // Each group header resets the flag, so a Hidden=true in another group does not count.
    if (line.startsWith('[')) inMainGroup = line == "[Desktop Entry]";
    if (!inMainGroup) continue;
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return false;
  }
  return true;
}

OpResult AutostartFacility::enable() const {
  const QString path = entryPath();
  if (path.isEmpty()) return QStringLiteral("no configuration directory for the autostart entry");
  // mkpath() also succeeds when the directory already exists.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return QStringLiteral("cannot create the autostart directory %1").arg(QFileInfo(path).absolutePath());
  }
  // Each part is escaped on its own before the join, so a program path with a space in it stays
  // one argument.
  QStringList exec{execArgument(QCoreApplication::applicationFilePath())};
  for (const QString &argument : arguments_) exec << execArgument(argument);
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Version=1.0\n"
                            "Name=Brivan\n"
                            "Exec=%1\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n")
                            .arg(exec.join(QLatin1Char(' ')));
  // QSaveFile replaces the target only on commit(), so a failed write leaves an earlier entry
  // intact. Success overwrites an entry that was switched off, which turns it on again.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
    return QStringLiteral("cannot write the autostart entry %1: %2").arg(path, file.errorString());
  }
  return std::nullopt;
}

OpResult AutostartFacility::disable() const {
  const QString path = entryPath();
  if (path.isEmpty()) return QStringLiteral("no configuration directory for the autostart entry");
  QFile file(path);
  // A missing file counts as success, so disabling twice is no error.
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
