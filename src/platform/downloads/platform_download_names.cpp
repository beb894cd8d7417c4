/*
 * Names downloads and judges their origin by text alone; whether a path is in use is left to the
 * caller's `taken` check. safeDownloadName yields a bare file name, and freeDownloadPath places
 * such a name in a folder and numbers it until a path is free.
 */
#include "src/platform/downloads/platform_download_names.h"

#include <QDir>

#include <algorithm>

namespace brivan::platform {

QString safeDownloadName(const QString &suggested) {
  QString name = suggested;
  // Only the last part of a path counts, whichever separator it uses.
  const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  // "../a/b.txt" becomes "b.txt"; a name ending in a separator becomes empty and ends up as
  // "download".
  if (slash >= 0) name = name.mid(slash + 1);
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"|?*").contains(c)) {
      out += QLatin1Char('_');
    } else {
      out += c;
    }
  }
  while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
  out = out.trimmed();
  return out.isEmpty() ? QStringLiteral("download") : out;
}

QString freeDownloadPath(const QString &folder, const QString &name,
                         const std::function<bool(const QString &)> &taken) {
  const QDir dir(folder);
  const QString first = dir.filePath(name);
  if (!taken(first)) return first;
  // Only the last dot counts: "a.tar.gz" gives "a.tar (1).gz". Without a dot past the first
  // character the number goes at the end.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString suffix = dot > 0 ? name.mid(dot) : QString();
  for (int n = 1;; ++n) {
    const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
    if (!taken(candidate)) return candidate;
  }
}

bool isPageMadeDownload(const QUrl &url, const QString &appOrigin) {
  if (url.scheme() == QLatin1String("data")) return true;
  if (url.scheme() != QLatin1String("blob")) return false;
  const QUrl inner(url.path());
  const QString origin = inner.scheme() + QStringLiteral("://") + inner.host();
  return inner.isValid() && origin == appOrigin;
}

}  // namespace brivan::platform
