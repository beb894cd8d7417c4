/*
 * Answers a request for one of the app's own files from the embedded table. The request path is
 * decoded strictly and tried under a few names, and the entry found is decompressed and given a
 * content type; a path that matches nothing falls back to the boot document. Lookups depend on the
 * table being sorted, and each request decompresses anew because nothing is cached here. The
 * document policy is a separate step that works on HTML already decompressed.
 */
#include "src/platform/framework/platform_assets.h"

#include "src/portable/utf8.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>

namespace brivan::platform {
namespace {

constexpr const char *kBootDocument = "/index.html";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict percent-decoding: nullopt for a broken escape, a NUL, an encoded
// separator, a ".." segment or a result that is not valid UTF-8.
std::optional<QByteArray> decodePath(const QByteArray &raw) {
  QByteArray out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\0' || c == '\\') return std::nullopt;
    if (c != '%') {
      out.append(c);
      continue;
    }
    // Both digits must lie inside the input: in "a%4" the escape starts at 1, and 1 + 2 reaches
    // the size 3, so it is refused.
    if (i + 2 >= raw.size()) return std::nullopt;
    const int hi = hexValue(raw[i + 1]);
    const int lo = hexValue(raw[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const char decoded = static_cast<char>(hi * 16 + lo);
    // An escaped separator would change how the path splits into segments, so only a literal "/"
    // passes.
    if (decoded == '\0' || decoded == '/' || decoded == '\\') return std::nullopt;
    out.append(decoded);
    i += 2;
  }
  // Tested on the decoded whole, because one escape may be just part of a character, as in
  // "%C3%A9". The segment test also follows decoding, so "%2e%2e" is caught as "..".
  if (!utf8::isValid(std::string_view(out.constData(), static_cast<std::size_t>(out.size())))) return std::nullopt;
  for (const QByteArray &segment : out.split('/')) {
    if (segment == "..") return std::nullopt;
  }
  return out;
}

}  // namespace

const AssetEntry *findAsset(const AssetTable &table, const QByteArray &path) {
  const AssetEntry *begin = table.entries;
  const AssetEntry *end = table.entries + table.count;
  // The search compares with strcmp, so an unsorted table could hide existing entries. It yields
  // the first entry not below the key, hence the equality test afterwards.
  const AssetEntry *it = std::lower_bound(begin, end, path, [](const AssetEntry &e, const QByteArray &key) {
    return std::strcmp(e.path, key.constData()) < 0;
  });
  if (it != end && path == it->path) return it;
  return nullptr;
}

std::optional<QByteArray> decompressAsset(const AssetEntry &entry) {
  BrotliDecoderState *state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  QByteArray out;
  std::size_t availableIn = entry.size;
  const std::uint8_t *nextIn = entry.data;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  std::uint8_t buffer[64 * 1024];
  // Each round yields up to 64 KiB, so 150000 bytes take three rounds. Truncated input ends the
  // loop with a needs-more-input result, which counts as failure below.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t availableOut = sizeof buffer;
    std::uint8_t *nextOut = buffer;
    result = BrotliDecoderDecompressStream(state, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    out.append(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(sizeof buffer - availableOut));
  }
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::optional<QByteArray> resolveAssetPath(const AssetTable &table, const QByteArray &requestPath) {
  const std::optional<QByteArray> decoded = decodePath(requestPath);
  if (decoded) {
    // "/about/" is tried as "/about", "/about.html" and "/about/index.html". An empty path and "/"
    // both end up as the boot document, because the slash is dropped first and put back after.
    QByteArray path = *decoded;
    if (path.endsWith('/')) path.chop(1);
    if (!path.startsWith('/')) path.prepend('/');
    if (path == "/") path = kBootDocument;
    for (const QByteArray &candidate : {path, path + ".html", path + "/index.html"}) {
      if (findAsset(table, candidate)) return candidate;
    }
  }
  if (findAsset(table, kBootDocument)) return QByteArray(kBootDocument);
  return std::nullopt;
}

std::optional<ServedAsset> serveAsset(const AssetTable &table, const QByteArray &requestPath) {
  const std::optional<QByteArray> path = resolveAssetPath(table, requestPath);
  if (!path) return std::nullopt;
  // Not null here: resolveAssetPath only returns a path it has just found in the same table.
  const AssetEntry *entry = findAsset(table, *path);
  std::optional<QByteArray> bytes = decompressAsset(*entry);
  if (!bytes) return std::nullopt;
  ServedAsset served{QString::fromUtf8(*path), std::move(*bytes), {}};
  // The type follows the path that answered, so "/about" served from "/about.html" is text/html.
  served.mimeType = mimeTypeFor(served.path, served.bytes);
  return served;
}

QByteArray mimeTypeFor(const QString &path, const QByteArray &bytes) {
  struct Ext {
    const char *ext;
    const char *mime;
  };
  static constexpr Ext kTypes[] = {
      {".html", "text/html"},        {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},          {".json", "application/json"}, {".wasm", "application/wasm"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},         {".svg", "image/svg+xml"},     {".webp", "image/webp"},
      {".ico", "image/x-icon"},      {".woff2", "font/woff2"},      {".woff", "font/woff"},
      {".ttf", "font/ttf"},          {".mp3", "audio/mpeg"},        {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},         {".mp4", "video/mp4"},         {".webm", "video/webm"},
      {".txt", "text/plain"},        {".gz", "application/gzip"},   {".map", "application/json"},
  };
  const QString lower = path.toLower();
  for (const Ext &t : kTypes) {
    if (lower.endsWith(QLatin1String(t.ext))) return t.mime;
  }
  // Sniff the few formats a build can hold without a telling extension.
  if (bytes.startsWith("\x89PNG")) return "image/png";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "image/jpeg";
  if (bytes.startsWith("GIF8")) return "image/gif";
  // The explicit length keeps the leading NUL; a plain literal would end there and leave an empty
  // prefix that matches everything.
  if (bytes.startsWith(QByteArray("\0asm", 4))) return "application/wasm";
  if (bytes.startsWith("\x1f\x8b")) return "application/gzip";
  const QByteArray head = bytes.left(256).trimmed().toLower();
  if (head.startsWith("<!doctype html") || head.startsWith("<html")) return "text/html";
  return "application/octet-stream";
}

QByteArray injectPolicy(const QByteArray &html, const QString &policy) {
  QByteArray escaped = policy.toUtf8();
  // The ampersand goes first, otherwise the "&" of the entities added after it would be escaped
  // again.
  escaped.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
  const QByteArray meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"" + escaped + "\">";
  const qsizetype head = html.indexOf("<head");
  if (head >= 0) {
    const qsizetype close = html.indexOf('>', head);
    if (close >= 0) return html.left(close + 1) + meta + html.mid(close + 1);
  }
  // No head element: the meta element still comes before anything else.
  const qsizetype htmlTag = html.indexOf("<html");
  if (htmlTag >= 0) {
    const qsizetype close = html.indexOf('>', htmlTag);
    if (close >= 0) return html.left(close + 1) + "<head>" + meta + "</head>" + html.mid(close + 1);
  }
  return "<head>" + meta + "</head>" + html;
}

QStringList scriptHashes(const AssetTable &table) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(table.hashCount));
  for (std::size_t i = 0; i < table.hashCount; ++i) out << QString::fromLatin1(table.scriptHashes[i]);
  return out;
}

}  // namespace brivan::platform
