#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <variant>

namespace brivan::platform::update {

// A semantic version: MAJOR.MINOR.PATCH, an optional pre-release after "-",
// optional build metadata after "+" (kept out of comparisons).
struct Version {
  quint64 major = 0;
  quint64 minor = 0;
  quint64 patch = 0;
  QStringList preRelease;
};

[[nodiscard]] std::optional<Version> parseVersion(const QString &text);
// <0, 0 or >0 by semantic-version precedence.
[[nodiscard]] int compareVersions(const Version &a, const Version &b);

// The platform an installer is built for, as the release description names it.
struct Target {
  QString os;    // "linux", "windows", "macos"
  QString arch;  // "x86_64", "arm64", ...
};
// The platform this executable was built for.
[[nodiscard]] Target currentTarget();

// One release, as the update service describes it:
//
//   {
//     "schema": "brivan-release/1",
//     "version": "0.9.0",
//     "publishedAt": "2025-06-01T12:00:00Z",           (optional)
//     "notes": "What changed, in plain text",          (optional)
//     "installers": [
//       { "os": "linux", "arch": "x86_64",
//         "url": "https://.../Brivan-0.9.0-linux-x86_64.run",
//         "size": 48213,                               (optional; checked when present)
//         "minisig": "untrusted comment: ...\n...\ntrusted comment: ...\n...\n" }
//     ]
//   }
//
// "minisig" is the text of the detached signature file of the installer.
struct Release {
  QString version;
  QString publishedAt;  // empty when absent
  QString notes;        // empty when absent
  bool hasNotes = false;
  QUrl installerUrl;
  QByteArray signature;  // empty when absent: the download then fails
  std::optional<qint64> size;
};

inline constexpr const char *kReleaseSchema = "brivan-release/1";

// What one answer of the update service means.
struct NoUpdate {};
struct CheckFailure {
  QString reason;
};
using CheckOutcome = std::variant<NoUpdate, Release, CheckFailure>;

// Reads the answer to a check: 204 means no update, another 2xx carries a release
// description, which is an update only when its version is above `running`;
// anything else fails the check.
[[nodiscard]] CheckOutcome interpretCheckAnswer(int status, const QByteArray &body, const QString &running,
                                                const Target &target);

// The description alone; a failure names what is wrong with it.
[[nodiscard]] std::variant<Release, CheckFailure> parseRelease(const QByteArray &body, const Target &target);

}  // namespace brivan::platform::update
