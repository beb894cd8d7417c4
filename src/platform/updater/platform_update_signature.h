#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace brivan::platform::update {

// An Ed25519 public key in the minisign format: key id and key bytes.
struct PublicKey {
  std::array<unsigned char, 8> keyId{};
  std::array<unsigned char, 32> key{};
};

// The build setting: standard base64 of the two-line public-key file (a comment
// line, then the base64 key line). A failure is the text to answer with.
[[nodiscard]] std::variant<PublicKey, QString> parsePublicKey(const QString &setting);

// Checks the text of a minisign signature file against `message`: the key id,
// the signature over the installer (plain, or over its BLAKE2b-512 hash) and the
// global signature over the trusted comment. nullopt when all three verify, else
// the reason.
[[nodiscard]] std::optional<QString> verifySignature(const PublicKey &key, const QByteArray &signatureFile,
                                                     const QByteArray &message);

// Both steps at once, for the build setting.
[[nodiscard]] std::optional<QString> verifyWithSetting(const QString &pubkeySetting, const QByteArray &signatureFile,
                                                       const QByteArray &message);

}  // namespace brivan::platform::update
