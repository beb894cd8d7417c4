#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace brivan::platform {

// One file of the front end's build output, Brotli-compressed.
struct AssetEntry {
  const char *path;           // begins with "/", case-sensitive
  const unsigned char *data;  // compressed bytes
  std::size_t size;
};

// The embedded bundle: entries sorted by path (byte order), so a lookup is an
// exact-match binary search, plus one "'sha256-...'" source per script file.
struct AssetTable {
  const AssetEntry *entries;
  std::size_t count;
  const char *const *scriptHashes;
  std::size_t hashCount;
};

struct ServedAsset {
  QString path;        // the table path that answered
  QByteArray bytes;    // decompressed
  QByteArray mimeType;
};

// The table compiled into the executable (generated at build time).
const AssetTable &embeddedAssets();

// Exact look-up; nullptr when the path is not in the table.
const AssetEntry *findAsset(const AssetTable &table, const QByteArray &path);

// Full Brotli decompression into a new buffer; nullopt when the data is broken.
std::optional<QByteArray> decompressAsset(const AssetEntry &entry);

// Turns the path of a request into the table path that answers it: percent-decoding,
// one trailing "/" dropped, then the path, path + ".html", path + "/index.html" and
// "/index.html" in that order. A path that does not decode to clean text (invalid
// percent-encoding, NUL, an encoded "/" or "\", a ".." segment) is answered with the
// boot document only. nullopt when not even that exists.
std::optional<QByteArray> resolveAssetPath(const AssetTable &table, const QByteArray &requestPath);

// Look-up plus decompression plus content type, as a request is answered.
std::optional<ServedAsset> serveAsset(const AssetTable &table, const QByteArray &requestPath);

// Content type from the path's extension, falling back to the leading bytes.
QByteArray mimeTypeFor(const QString &path, const QByteArray &bytes);

QStringList scriptHashes(const AssetTable &table);

// Places the policy at the very start of the document's head, ahead of every
// script, as a meta element: this engine cannot attach response headers to
// documents of a custom scheme.
QByteArray injectPolicy(const QByteArray &html, const QString &policy);


}  // namespace brivan::platform
