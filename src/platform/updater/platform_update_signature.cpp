/*
 * Checks minisign signatures with libsodium. `verifyWithSetting` decodes the key from the build
 * setting, then `verifySignature` takes the signature file apart, compares key ids, verifies the
 * signature over the message and finally the global signature. The first step that fails ends the
 * check with its text, so callers must read nullopt as success and a value as the reason for
 * refusal.
 */
#include "src/platform/updater/platform_update_signature.h"

#include "src/platform/updater/platform_update_texts.h"

#include <QList>

#include <sodium.h>

#include <cstring>

namespace brivan::platform::update {
namespace {

constexpr std::size_t kAlgLength = 2;
constexpr std::size_t kKeyIdLength = 8;
constexpr std::size_t kKeyLength = crypto_sign_PUBLICKEYBYTES;  // 32
constexpr std::size_t kSigLength = crypto_sign_BYTES;           // 64
constexpr const char kTrustedPrefix[] = "trusted comment: ";
constexpr const char kUntrustedPrefix[] = "untrusted comment: ";

QString text(const char *t) {
  return QString::fromUtf8(t);
}

// `sodium_init` returns a negative value only on failure, and 1 when it had already run. The
// static local makes the call happen once, even with several threads, and keeps its result.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Lines without their ends; a final empty line (the file's last newline) is dropped.
QList<QByteArray> lines(const QByteArray &file) {
  QList<QByteArray> out = file.split('\n');
  // Carriage returns go before the empty lines are dropped, so a last line holding just "\r"
  // counts as empty too. Empty lines in the middle stay and count towards the totals the callers
  // check.
  for (QByteArray &line : out) {
    if (line.endsWith('\r')) line.chop(1);
  }
  while (!out.isEmpty() && out.back().isEmpty()) out.pop_back();
  return out;
}

// By default Qt skips characters that are not base64; this mode fails on them. Callers therefore
// trim surrounding whitespace first.
std::optional<QByteArray> strictBase64(const QByteArray &text) {
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

}  // namespace

std::variant<PublicKey, QString> parsePublicKey(const QString &setting) {
  if (setting.trimmed().isEmpty()) return text(texts::kNoKey);
  // The setting is base64 around a text file whose second line is base64 again, hence the two
  // decoding steps.
  const auto file = strictBase64(setting.trimmed().toLatin1());
  if (!file) return text(texts::kBadKey);
  const QList<QByteArray> parts = lines(*file);
  if (parts.size() != 2 || !parts[0].startsWith(kUntrustedPrefix)) return text(texts::kBadKey);
  const auto raw = strictBase64(parts[1].trimmed());
  // The length must be exactly 2 + 8 + 32 = 42 bytes, which keeps both copies below inside the
  // buffer.
  if (!raw || static_cast<std::size_t>(raw->size()) != kAlgLength + kKeyIdLength + kKeyLength ||
      !raw->startsWith("Ed")) {
    return text(texts::kBadKey);
  }
  PublicKey key;
  std::memcpy(key.keyId.data(), raw->constData() + kAlgLength, kKeyIdLength);
  std::memcpy(key.key.data(), raw->constData() + kAlgLength + kKeyIdLength, kKeyLength);
  return key;
}

std::optional<QString> verifySignature(const PublicKey &key, const QByteArray &signatureFile,
                                       const QByteArray &message) {
  if (signatureFile.trimmed().isEmpty()) return text(texts::kNoSignature);
  if (!sodiumReady()) return text(texts::kSignatureMismatch);
  const QList<QByteArray> parts = lines(signatureFile);
  if (parts.size() != 4 || !parts[0].startsWith(kUntrustedPrefix) || !parts[2].startsWith(kTrustedPrefix)) {
    return text(texts::kBadSignatureFormat);
  }
  const auto sig = strictBase64(parts[1].trimmed());
  const auto global = strictBase64(parts[3].trimmed());
  // The signature line must decode to 2 + 8 + 64 = 74 bytes and the global one to 64, so the fixed
  // offsets used from here on are in range.
  if (!sig || static_cast<std::size_t>(sig->size()) != kAlgLength + kKeyIdLength + kSigLength || !global ||
      static_cast<std::size_t>(global->size()) != kSigLength) {
    return text(texts::kBadSignatureFormat);
  }
  const QByteArray alg = sig->left(kAlgLength);
  // "ED" marks a signature over the hash of the message, "Ed" one over the message itself. The
  // case of the second letter is the whole difference.
  const bool prehashed = alg == "ED";
  if (!prehashed && alg != "Ed") return text(texts::kBadSignatureFormat);
  // The key id only selects the error text early; the proof is the signature check that follows.
  if (std::memcmp(sig->constData() + kAlgLength, key.keyId.data(), kKeyIdLength) != 0) return text(texts::kOtherKey);

  // Points into the buffer of `sig`, past 10 bytes of algorithm and key id, so `sig` must stay
  // alive and unchanged while it is used.
  const auto *signature = reinterpret_cast<const unsigned char *>(sig->constData() + kAlgLength + kKeyIdLength);
  int rc = 0;
  if (prehashed) {
    // The maximum is 64 bytes, which gives BLAKE2b-512; the null key of length 0 makes the hash
    // unkeyed.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char *>(message.constData()),
                       static_cast<unsigned long long>(message.size()), nullptr, 0);
    rc = crypto_sign_verify_detached(signature, digest, sizeof digest, key.key.data());
  } else {
    rc = crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char *>(message.constData()),
                                     static_cast<unsigned long long>(message.size()), key.key.data());
  }
  if (rc != 0) return text(texts::kSignatureMismatch);

  // The global signature covers the signature bytes followed by the trusted comment.
  QByteArray signedComment(reinterpret_cast<const char *>(signature), kSigLength);
  // The 17 characters of the prefix are not signed: for the comment "abc" the signed data is 64 +
  // 3 = 67 bytes. The line is used untrimmed because trailing spaces are part of it.
  signedComment += parts[2].mid(static_cast<qsizetype>(std::strlen(kTrustedPrefix)));
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(global->constData()),
                                  reinterpret_cast<const unsigned char *>(signedComment.constData()),
                                  static_cast<unsigned long long>(signedComment.size()), key.key.data()) != 0) {
    return text(texts::kTrustedCommentMismatch);
  }
  return std::nullopt;
}

std::optional<QString> verifyWithSetting(const QString &pubkeySetting, const QByteArray &signatureFile,
                                         const QByteArray &message) {
  auto key = parsePublicKey(pubkeySetting);
  if (auto *failure = std::get_if<QString>(&key)) return *failure;
  return verifySignature(std::get<PublicKey>(key), signatureFile, message);
}

}  // namespace brivan::platform::update
