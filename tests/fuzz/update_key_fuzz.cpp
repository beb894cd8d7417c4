// The build's update key setting: standard base64 of a minisign public-key
// file. Input: the setting's text.
//
// Rules: a key is read only from a well-formed key file (a comment line, then
// one line of an Ed25519 key: "Ed", an 8-byte id and 32 key bytes) and is
// exactly the id and bytes that file holds; anything else is refused with a
// reason; a key read from a setting verifies nothing the test key signed
// unless it is that key.
#include "src/platform/updater/platform_update_signature.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>

#include <cstring>

using namespace brivan::platform::update;

namespace {

QByteArray data(const char *name) {
  QFile f(QStringLiteral(BRIVAN_TEST_DATA "/update/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) std::abort();
  return f.readAll();
}

// The key line of a key file, read leniently.
std::optional<QByteArray> keyLine(const QString &setting) {
  const QByteArray file = QByteArray::fromBase64(setting.trimmed().toLatin1());
  QList<QByteArray> lines = file.split('\n');
  for (QByteArray &line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  if (lines.size() != 2) return std::nullopt;
  return QByteArray::fromBase64(lines[1].trimmed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data_, std::size_t size) {
  static const QByteArray installer = data("installer.sh");
  static const QByteArray signature = data("installer.sh.minisig");
  static const QByteArray testKeyLine = QByteArray::fromBase64(data("test.pub").split('\n')[1]);
  const QString setting = QString::fromLatin1(brivan::fuzz::bytes(data_, size));

  const auto parsed = parsePublicKey(setting);
  if (const auto *reason = std::get_if<QString>(&parsed)) {
    FUZZ_RULE(!reason->isEmpty());
    return 0;
  }
  const PublicKey &key = std::get<PublicKey>(parsed);
  const std::optional<QByteArray> line = keyLine(setting);
  FUZZ_RULE(line && line->size() == 42 && line->startsWith("Ed"));
  FUZZ_RULE(std::memcmp(key.keyId.data(), line->constData() + 2, 8) == 0);
  FUZZ_RULE(std::memcmp(key.key.data(), line->constData() + 10, 32) == 0);

  if (!verifySignature(key, signature, installer)) FUZZ_RULE(*line == testKeyLine);
  return 0;
}
