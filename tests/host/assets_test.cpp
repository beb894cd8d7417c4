/*
 * Checks how a request path is mapped to an entry of an asset table, how the entry is served, how
 * its MIME type is chosen and how a content policy is put into HTML. Most path and serving checks
 * share one fixture table built from plain text; the cases that need a table without a boot
 * document or with corrupt data build their own. Path resolution is judged by the entry name it
 * returns and serving by bytes and type, so a wrong fallback can be told from a failed
 * decompression.
 */
#include "src/platform/framework/platform_assets.h"
#include "tests/host/asset_table_fixture.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <string>

using namespace brivan::platform;

namespace {

using FixtureTable = brivan::test::FixtureAssetTable;

// Built on first use and then shared read-only by the tests. /docs.html and /guide/index.html are
// the two ways an extensionless request can find its page.
const FixtureTable &site() {
  static const FixtureTable t({
      {"/index.html", "<!doctype html><html><head><title>Brivan</title></head><body></body></html>"},
      {"/assets/app-1.js", "console.log(1)"},
      {"/assets/a b.css", "body{}"},
      {"/docs.html", "<html>docs</html>"},
      {"/guide/index.html", "<html>guide</html>"},
      {"/secret.txt", "inside the table"},
  });
  return t;
}

}  // namespace

TEST(AssetPath, FallbackChainAndDecoding) {
  struct Case {
    const char *request;
    const char *answered;
  };
  // /secret.txt is a real entry, so a path such as /x/../secret.txt that was normalised instead of
  // refused would answer with it and fail its row.
  const Case cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/settings", "/index.html"},
      {"/settings/", "/index.html"},
      {"/assets/app-1.js", "/assets/app-1.js"},
      {"/assets/app-1.js/", "/assets/app-1.js"},  // one trailing "/" dropped
      {"/assets/a%20b.css", "/assets/a b.css"},
      {"/docs", "/docs.html"},
      {"/guide", "/guide/index.html"},
      {"/guide/", "/guide/index.html"},
      {"/Assets/app-1.js", "/index.html"},  // case-sensitive
      // Hostile or broken paths get the boot document and nothing else.
      {"/x/../secret.txt", "/index.html"},
      {"/%2e%2e/secret.txt", "/index.html"},
      {"/assets%2Fapp-1.js", "/index.html"},
      {"/assets%5Capp-1.js", "/index.html"},
      {"/secret.txt%00", "/index.html"},
      {"/%zz", "/index.html"},
      {"/%4", "/index.html"},
      {"/%ff%fe", "/index.html"},
  };
  for (const Case &c : cases) {
    const auto got = resolveAssetPath(site().table(), c.request);
    ASSERT_TRUE(got.has_value()) << c.request;
    EXPECT_EQ(*got, QByteArray(c.answered)) << c.request;
  }
}

TEST(AssetPath, NothingWithoutABootDocument) {
  const FixtureTable bare({std::pair<std::string, std::string>{"/a.js", "x"}});
  EXPECT_FALSE(resolveAssetPath(bare.table(), "/missing").has_value());
  EXPECT_EQ(resolveAssetPath(bare.table(), "/a.js").value(), QByteArray("/a.js"));
}

TEST(AssetServe, DecompressesOnEveryRequestWithContentType) {
  const auto a = serveAsset(site().table(), "/assets/app-1.js");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->bytes, QByteArray("console.log(1)"));
  EXPECT_EQ(a->mimeType, QByteArray("text/javascript"));
  const auto b = serveAsset(site().table(), "/assets/app-1.js");
  // Both results are still alive here, so equal addresses could only mean shared storage, not a
  // freed block used again.
  EXPECT_NE(a->bytes.constData(), b->bytes.constData());  // a fresh buffer each time

  EXPECT_EQ(serveAsset(site().table(), "/nowhere")->mimeType, QByteArray("text/html"));
}

TEST(AssetServe, BrokenCompressedDataIsNotServed) {
  const unsigned char junk[] = {0xff, 0x00, 0x13, 0x37};
  // The boot document exists by name, so the empty result has to come from its four bytes failing
  // to decompress, not from the lookup.
  const AssetEntry entries[] = {{"/index.html", junk, sizeof junk}};
  const AssetTable table{entries, 1, nullptr, 0};
  EXPECT_FALSE(serveAsset(table, "/").has_value());
}

TEST(MimeType, ExtensionThenBytes) {
  EXPECT_EQ(mimeTypeFor("/x.wasm", {}), QByteArray("application/wasm"));
  EXPECT_EQ(mimeTypeFor("/x.CSS", {}), QByteArray("text/css"));
  EXPECT_EQ(mimeTypeFor("/logo", QByteArray("\x89PNG\r\n", 6)), QByteArray("image/png"));
  // The explicit length is needed: the literal starts with a NUL, and a QByteArray made from the
  // pointer alone would be empty.
  EXPECT_EQ(mimeTypeFor("/blob", QByteArray("\0asm\1\0\0\0", 8)), QByteArray("application/wasm"));
  EXPECT_EQ(mimeTypeFor("/unknown", "plain"), QByteArray("application/octet-stream"));
}

TEST(PolicyInjection, MetaElementLeadsTheHead) {
  const QByteArray html =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"UTF-8\"><script src=\"/a.js\"></script></head></html>";
  const QByteArray out = injectPolicy(html, "default-src 'self'; img-src \"x\" <y>");
  const qsizetype meta = out.indexOf("<meta http-equiv=\"Content-Security-Policy\"");
  ASSERT_GE(meta, 0);
  // 6 is the length of "<head>", so nothing may stand between the tag and the policy, which has to
  // come before the script it governs.
  EXPECT_EQ(meta, html.indexOf("<head>") + 6);
  EXPECT_LT(meta, out.indexOf("<script"));
  EXPECT_TRUE(out.contains("content=\"default-src 'self'; img-src &quot;x&quot; &lt;y&gt;\""));

  const QByteArray headless = injectPolicy("<html><body></body></html>", "default-src 'self'");
  EXPECT_TRUE(headless.startsWith("<html><head><meta http-equiv=\"Content-Security-Policy\""));
}
