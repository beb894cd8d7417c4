/*
 * Registers a URL scheme for the current user: it writes a desktop entry into the user's
 * applications directory, then has xdg-mime make that entry the scheme's default handler. The
 * first step that fails ends the call with its error text.
 */
#include "src/platform/linux/url_scheme_linux.h"

#include "src/platform/linux/desktop_entry_linux.h"

#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace brivan::platform::linux_desktop {

OpResult registerUrlScheme(const QString &scheme, const QString &desktopId, const QString &name, const QString &comment,
                           const QString &executable) {
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataHome.isEmpty()) return QStringLiteral("no data directory for the user");
  const QString dir = dataHome + QStringLiteral("/applications");
  if (!QDir().mkpath(dir)) return QStringLiteral("cannot create %1").arg(dir);

  const std::optional<QString> entry = urlSchemeDesktopEntry({name, comment, executable, scheme});
  if (!entry) return QStringLiteral("the program's path cannot be written into a desktop entry");
  const QString fileName = desktopId + QStringLiteral(".desktop");
  QSaveFile file(dir + QLatin1Char('/') + fileName);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray text = entry->toUtf8();
  // QSaveFile fills a temporary file and renames it over the target in commit(), so a short or
  // failed write leaves an earlier entry intact. The commit must precede xdg-mime, which is given
  // this file's name.
  if (file.write(text) != text.size() || !file.commit()) return file.errorString();

  // The default handler lives in the user's mimeapps.list; the desktop's own
  // tool writes it. It runs on its own so that start-up does not wait for it.
  if (!QProcess::startDetached(QStringLiteral("xdg-mime"),
                               {QStringLiteral("default"), fileName, schemeMimeType(scheme)})) {
    return QStringLiteral("xdg-mime could not be started");
  }
  // No error here means only that xdg-mime was started; its exit status is not seen.
  return std::nullopt;
}

}  // namespace brivan::platform::linux_desktop
