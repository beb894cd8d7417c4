// The path of a request for the app's own scheme, looked up in the embedded
// table. Input: the request path as the web view sends it (percent-encoded).
//
// Rules: the answer is an entry of the table, and it is the boot document
// unless the path, decoded, names that entry itself (one trailing "/" aside),
// or the entry with ".html" or "/index.html" added; a path that does not decode
// to clean text (a broken escape, a NUL, an encoded "/" or "\", a ".." segment,
// bytes that are not UTF-8) is answered with the boot document only; what is
// served is that entry's own bytes.
#include "src/platform/framework/platform_assets.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/host/asset_table_fixture.h"

#include <QStringDecoder>

#include <string>

using namespace brivan::platform;

namespace {

constexpr const char *kBoot = "/index.html";

// A table built the way the build builds the real one, with names that a
// hostile path would like to reach.
const brivan::test::FixtureAssetTable &table() {
  static const brivan::test::FixtureAssetTable t({
      {"/index.html", "<!doctype html><html><head></head><body>boot</body></html>"},
      {"/assets/index-CeS4_oZf.js", "console.log('main')"},
      {"/assets/a b.css", "body{}"},
      {"/assets/ü.png", "\x89PNG\r\n"},
      {"/docs.html", "<html>docs</html>"},
      {"/guide/index.html", "<html>guide</html>"},
      {"/deepfilter/v2/pkg/df_bg.wasm", std::string("\0asm", 4)},
      {"/secret.txt", "inside the table"},
      {"/a/..", "a segment the look-up must never reach"},
      {"/a%2Fb", "an encoded name"},
  });
  return t;
}

bool hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The clean text a request path stands for, decoded without the code under
// test; nullopt for a path that may reach nothing but the boot document.
std::optional<QByteArray> cleanPath(const QByteArray &raw) {
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\0' || raw[i] == '\\') return std::nullopt;
    if (raw[i] != '%') continue;
    if (i + 2 >= raw.size() || !hex(raw[i + 1]) || !hex(raw[i + 2])) return std::nullopt;
    const QByteArray escape = raw.mid(i + 1, 2).toLower();
    if (escape == "00" || escape == "2f" || escape == "5c") return std::nullopt;
    i += 2;
  }
  const QByteArray decoded = QByteArray::fromPercentEncoding(raw);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(decoded);
  (void)text;
  if (utf8.hasError()) return std::nullopt;
  if (decoded.split('/').contains("..")) return std::nullopt;
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray request = brivan::fuzz::bytes(data, size);
  const std::optional<QByteArray> answered = resolveAssetPath(table().table(), request);
  FUZZ_RULE(answered.has_value());
  FUZZ_RULE(table().content(*answered) != nullptr);

  if (*answered != kBoot) {
    const std::optional<QByteArray> clean = cleanPath(request);
    FUZZ_RULE(clean.has_value());
    QByteArray named = *clean;
    if (named.endsWith('/')) named.chop(1);
    if (!named.startsWith('/')) named.prepend('/');
    FUZZ_RULE(*answered == named || *answered == named + ".html" || *answered == named + "/index.html");
  }
  // A clean path that names an entry exactly gets that entry.
  if (const std::optional<QByteArray> clean = cleanPath(request);
      clean && clean->startsWith('/') && !clean->endsWith('/') && table().content(*clean)) {
    FUZZ_RULE(*answered == *clean);
  }

  const std::optional<ServedAsset> served = serveAsset(table().table(), request);
  FUZZ_RULE(served.has_value());
  FUZZ_RULE(served->path.toUtf8() == *answered);
  FUZZ_RULE(served->bytes.toStdString() == *table().content(*answered));
  return 0;
}
