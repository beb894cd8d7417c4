#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace brivan::platform {

// The name a download is saved under: the last path part of what the page
// suggested, without control characters or characters no file system takes,
// and without leading dots; "download" when nothing is left.
[[nodiscard]] QString safeDownloadName(const QString &suggested);

// The path of `name` inside `folder` that `taken` says is free: the name
// itself, else "stem (1).ext", "stem (2).ext", ... An existing file is never
// the answer.
[[nodiscard]] QString freeDownloadPath(const QString &folder, const QString &name,
                                       const std::function<bool(const QString &)> &taken);

// True for a download the app's own page made from bytes it holds: a blob of
// the app's origin ("blob:app://localhost/...") or a data address.
[[nodiscard]] bool isPageMadeDownload(const QUrl &url, const QString &appOrigin);

}  // namespace brivan::platform
