/*
 * Checks the embedded asset table against its own contents: the entries are in order, and the
 * script hashes equal those computed here from the decompressed bytes.
 */
#include "src/platform/framework/platform_assets.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSet>

#include <cstring>

using namespace brivan::platform;

TEST(EmbeddedAssets, OneHashPerScriptMatchingItsBytes) {
  const AssetTable &table = embeddedAssets();
  ASSERT_NE(findAsset(table, "/index.html"), nullptr);
  QSet<QString> expected;
  for (std::size_t i = 0; i < table.count; ++i) {
    const QString path = QString::fromUtf8(table.entries[i].path);
    if (i > 0) {
      // Strictly less, so a duplicate path fails as well as a misplaced one.
      EXPECT_LT(std::strcmp(table.entries[i - 1].path, table.entries[i].path), 0) << "sorted for look-up";
    }
    if (!path.endsWith(".js")) continue;
    const auto bytes = decompressAsset(table.entries[i]);
    ASSERT_TRUE(bytes.has_value()) << qPrintable(path);
    expected << "'sha256-" + QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toBase64() + "'";
  }
  const QStringList hashes = scriptHashes(table);
  // The count is compared too, because a repeated hash would vanish in the set.
  EXPECT_EQ(hashes.size(), expected.size());
  EXPECT_EQ(QSet<QString>(hashes.begin(), hashes.end()), expected);
  // 8 characters of opening quote and prefix, 44 of base64 for 32 bytes, and the closing quote.
  for (const QString &h : hashes) EXPECT_EQ(h.size(), 53);
}
