#include "src/platform/updater/platform_update_signature.h"

#include "src/platform/updater/platform_update_texts.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace brivan::platform::update;

namespace {

QByteArray data(const char *name) {
  QFile f(QStringLiteral(BRIVAN_TEST_DATA "/update/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The build setting: base64 of the public-key file.
QString setting(const char *pubFile) {
  return QString::fromLatin1(data(pubFile).toBase64());
}

// Rewrites one line of a signature file (0-based) through `edit`.
QByteArray editLine(const QByteArray &file, int index, const std::function<QByteArray(QByteArray)> &edit) {
  QList<QByteArray> lines = file.split('\n');
  lines[index] = edit(lines[index]);
  return lines.join('\n');
}

// Decodes a base64 line, changes its bytes and encodes it again.
std::function<QByteArray(QByteArray)> inBytes(const std::function<void(QByteArray &)> &change) {
  return [change](QByteArray line) {
    QByteArray raw = QByteArray::fromBase64(line);
    change(raw);
    return raw.toBase64();
  };
}

std::optional<QString> failure(const char *text) {
  return QString::fromUtf8(text);
}

}  // namespace

TEST(UpdateSignature, VerifiesOnlyTheSignedInstallerUnderTheBuildKey) {
  const QByteArray installer = data("installer.sh");
  const QByteArray signature = data("installer.sh.minisig");
  QByteArray flipped = installer;
  flipped[3] = static_cast<char>(flipped[3] ^ 0x01);

  struct Case {
    const char *name;
    QString key;
    QByteArray signature;
    QByteArray message;
    std::optional<QString> result;
  };
  const std::vector<Case> cases = {
      {"prehashed signature", setting("test.pub"), signature, installer, std::nullopt},
      {"legacy signature", setting("test.pub"), data("installer.sh.legacy.minisig"), installer, std::nullopt},
      {"CRLF line ends", setting("test.pub"), QByteArray(signature).replace("\n", "\r\n"), installer, std::nullopt},
      {"one byte of the installer changed", setting("test.pub"), signature, flipped,
       failure(texts::kSignatureMismatch)},
      {"a byte appended to the installer", setting("test.pub"), signature, installer + "\n",
       failure(texts::kSignatureMismatch)},
      {"empty installer", setting("test.pub"), signature, {}, failure(texts::kSignatureMismatch)},
      {"signature bytes changed", setting("test.pub"),
       editLine(signature, 1, inBytes([](QByteArray &b) { b[40] ^= 1; })), installer,
       failure(texts::kSignatureMismatch)},
      {"trusted comment changed", setting("test.pub"),
       editLine(signature, 2, [](QByteArray) { return QByteArray("trusted comment: brivan test installer 2"); }),
       installer, failure(texts::kTrustedCommentMismatch)},
      {"global signature changed", setting("test.pub"),
       editLine(signature, 3, inBytes([](QByteArray &b) { b[0] ^= 1; })), installer,
       failure(texts::kTrustedCommentMismatch)},
      {"signed by another key", setting("test.pub"), data("installer.sh.other.minisig"), installer,
       failure(texts::kOtherKey)},
      {"key id of the build key on another key's signature", setting("test.pub"),
       editLine(data("installer.sh.other.minisig"), 1, inBytes([&](QByteArray &b) {
                  b.replace(2, 8, QByteArray::fromBase64(data("test.pub").split('\n')[1]).mid(2, 8));
                })),
       installer, failure(texts::kSignatureMismatch)},
      {"another build key", setting("other.pub"), signature, installer, failure(texts::kOtherKey)},
      {"missing signature", setting("test.pub"), {}, installer, failure(texts::kNoSignature)},
      {"blank signature", setting("test.pub"), " \n", installer, failure(texts::kNoSignature)},
      {"three lines", setting("test.pub"), editLine(signature, 3, [](QByteArray) { return QByteArray(); }).trimmed(),
       installer, failure(texts::kBadSignatureFormat)},
      {"not base64", setting("test.pub"), editLine(signature, 1, [](QByteArray) { return QByteArray("!!!!"); }),
       installer, failure(texts::kBadSignatureFormat)},
      {"unknown algorithm", setting("test.pub"), editLine(signature, 1, inBytes([](QByteArray &b) { b[1] = 'X'; })),
       installer, failure(texts::kBadSignatureFormat)},
      {"short signature", setting("test.pub"), editLine(signature, 1, inBytes([](QByteArray &b) { b.chop(1); })),
       installer, failure(texts::kBadSignatureFormat)},
      {"no build key", QString(), signature, installer, failure(texts::kNoKey)},
      {"key file not base64-encoded", QString::fromLatin1(data("test.pub")), signature, installer,
       failure(texts::kBadKey)},
      {"key line alone", QString::fromLatin1(data("test.pub").split('\n')[1]), signature, installer,
       failure(texts::kBadKey)},
  };
  for (const Case &c : cases) EXPECT_EQ(verifyWithSetting(c.key, c.signature, c.message), c.result) << c.name;
}
