/*
 * Tests the rules for saving downloads: the name a file gets, the path it is saved under and which
 * URLs may be downloaded at all. The existence check is passed in as a function, so no files are
 * needed.
 */
#include "src/platform/downloads/platform_download_names.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brivan::platform;

TEST(DownloadNames, OnlyTheFileNameWithoutUnsafeCharacters) {
  // Both kinds of slash end a directory part, and leading dots are dropped, so ".bashrc" loses its
  // dot. A name with nothing left becomes "download".
  const std::pair<const char *, const char *> cases[] = {
      {"photo.png", "photo.png"},
      {"../../.bashrc", "bashrc"},
      {"C:\\Users\\x\\evil.exe", "evil.exe"},
      {"a<b>c:d\"e|f?g*.txt", "a_b_c_d_e_f_g_.txt"},
      {"tab\there.txt", "tab_here.txt"},
      {"...", "download"},
      {"", "download"},
      {"  spaced name.pdf  ", "spaced name.pdf"},
  };
  for (const auto &[given, expected] : cases) EXPECT_EQ(safeDownloadName(QString::fromUtf8(given)), expected) << given;
}

TEST(DownloadNames, NeverAnExistingFile) {
  QSet<QString> existing{"/d/report.pdf", "/d/report (1).pdf", "/d/notes"};
  const auto taken = [&existing](const QString &p) { return existing.contains(p); };
  EXPECT_EQ(freeDownloadPath("/d", "new.png", taken), "/d/new.png");
  // The number goes before the extension and counts up past (1), which is taken too. Without an
  // extension it goes at the end.
  EXPECT_EQ(freeDownloadPath("/d", "report.pdf", taken), "/d/report (2).pdf");
  EXPECT_EQ(freeDownloadPath("/d", "notes", taken), "/d/notes (1)");
}

TEST(DownloadNames, OnlyWhatThePageMade) {
  const QString app = "app://localhost";
  EXPECT_TRUE(isPageMadeDownload(QUrl("blob:app://localhost/6f1c2d"), app));
  EXPECT_TRUE(isPageMadeDownload(QUrl("data:image/png;base64,AAAA"), app));
  // A blob URL counts by the origin inside it, so another site's blob is refused.
  EXPECT_FALSE(isPageMadeDownload(QUrl("blob:https://evil.test/6f1c2d"), app));
  EXPECT_FALSE(isPageMadeDownload(QUrl("https://cdn.brivan.test/uploads/x.png"), app));
  EXPECT_FALSE(isPageMadeDownload(QUrl("file:///etc/passwd"), app));
}
