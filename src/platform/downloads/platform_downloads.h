#pragma once

class QWebEngineProfile;

namespace brivan::platform {

// Saves the downloads the app's own page makes (files it fetched into a blob)
// into the user's download folder under the page's name for them, never over
// an existing file. Any other download request is cancelled.
void acceptPageDownloads(QWebEngineProfile &profile);

}  // namespace brivan::platform
