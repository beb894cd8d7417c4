// The minisign signature file that comes with an installer, checked against
// the downloaded bytes. Input: the signature file's text, then (after the
// separator line) the installer's bytes, then the build's key setting (empty:
// the test key).
//
// Rules: nothing is accepted that its key's holder did not sign: an accepted
// signature file carries, byte for byte once decoded, one of the signatures
// the test keys made over the test installer, with the trusted comment they
// signed, and the bytes checked are that installer; a refusal always says why.
#include "src/platform/updater/platform_update_signature.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>

using namespace brivan::platform::update;

namespace {

QByteArray data(const char *name) {
  QFile f(QStringLiteral(BRIVAN_TEST_DATA "/update/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) std::abort();
  return f.readAll();
}

// A signature file as its parts: the signature (algorithm, key id, bytes), the
// trusted comment and the global signature; lenient, so that any spelling of
// the same bytes compares equal.
struct Signed {
  QByteArray signature;
  QByteArray comment;
  QByteArray global;
  friend bool operator==(const Signed &, const Signed &) = default;
};

std::optional<Signed> parts(const QByteArray &file) {
  QList<QByteArray> lines = file.split('\n');
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.pop_back();
  if (lines.size() != 4) return std::nullopt;
  for (QByteArray &line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return Signed{QByteArray::fromBase64(lines[1].trimmed()), lines[2], QByteArray::fromBase64(lines[3].trimmed())};
}

struct Known {
  QString key;
  Signed signature;
};

const std::vector<Known> &known() {
  static const std::vector<Known> k = [] {
    const QString test = QString::fromLatin1(data("test.pub").toBase64());
    const QString other = QString::fromLatin1(data("other.pub").toBase64());
    return std::vector<Known>{{test, *parts(data("installer.sh.minisig"))},
                              {test, *parts(data("installer.sh.legacy.minisig"))},
                              {other, *parts(data("installer.sh.other.minisig"))}};
  }();
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data_, std::size_t size) {
  static const QByteArray installer = data("installer.sh");
  static const QString testKey = QString::fromLatin1(data("test.pub").toBase64());
  const QList<QByteArray> input = brivan::fuzz::split(brivan::fuzz::bytes(data_, size), 3);
  const QByteArray &file = input[0];
  const QByteArray &message = input[1];
  const QString key = input[2].isEmpty() ? testKey : QString::fromLatin1(input[2]);

  const std::optional<QString> refusal = verifyWithSetting(key, file, message);
  if (refusal) {
    FUZZ_RULE(!refusal->isEmpty());
    return 0;
  }
  FUZZ_RULE(message == installer);
  const std::optional<Signed> given = parts(file);
  FUZZ_RULE(given.has_value());
  const auto publicKey = parsePublicKey(key);
  bool signedByHolder = false;
  for (const Known &k : known()) {
    const auto knownKey = std::get<PublicKey>(parsePublicKey(k.key));
    const auto &usedKey = std::get<PublicKey>(publicKey);
    signedByHolder =
        signedByHolder || (knownKey.key == usedKey.key && knownKey.keyId == usedKey.keyId && k.signature == *given);
  }
  FUZZ_RULE(signedByHolder);
  return 0;
}
