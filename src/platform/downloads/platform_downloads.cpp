/*
 * Answers each download request of a profile by cancelling it or by accepting it under a free name
 * in the download folder. The connected handler and the finish handlers share one set of reserved
 * paths, which lives as long as any of them holds it. A path is reserved when it is chosen and
 * released when its download finishes.
 */
#include "src/platform/downloads/platform_downloads.h"

#include "src/platform/downloads/platform_download_names.h"
#include "src/platform/framework/platform_app.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <memory>

namespace brivan::platform {

void acceptPageDownloads(QWebEngineProfile &profile) {
  // Paths handed to downloads still running: two quick saves of one name get two files.
  auto reserved = std::make_shared<QSet<QString>>();
  const QString appOrigin = QStringLiteral("%1://%2").arg(QLatin1String(kAppScheme), QLatin1String(kAppHost));
  QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &profile,
                   [reserved, appOrigin](QWebEngineDownloadRequest *download) {
                     if (download->isSavePageDownload() || !isPageMadeDownload(download->url(), appOrigin)) {
                       download->cancel();
                       return;
                     }
                     const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
                     if (folder.isEmpty() || !QDir().mkpath(folder)) {
                       download->cancel();
                       return;
                     }
                     // A path counts as taken if a running download holds it or it exists on disk,
                     // since a download just accepted may not have created its file yet.
                     const QString path = freeDownloadPath(
                         folder, safeDownloadName(download->suggestedFileName()),
                         [&reserved](const QString &p) { return reserved->contains(p) || QFileInfo::exists(p); });
                     reserved->insert(path);
                     // Once the download has finished, the check on disk alone guards the path,
                     // and a name whose file was never left there can be used again.
                     QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                                      [reserved, path] { reserved->remove(path); });
                     // Directory and file name must be set before accept, because the engine
                     // ignores changes to them afterwards.
                     download->setDownloadDirectory(folder);
                     download->setDownloadFileName(QFileInfo(path).fileName());
                     download->accept();
                   });
}

}  // namespace brivan::platform
