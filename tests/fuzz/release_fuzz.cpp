// The update service's answer to a check: the release description. Input:
// the answer's body.
//
// Rules: a version parses exactly when it is a semantic version (the grammar's
// own pattern, numbers within 64 bits); versions order consistently; an update
// is offered only for a version above the running one, with this platform's
// installer (the first entry for it), an absolute address with a host and a
// whole, non-negative size; the updater fetches that address only over HTTPS,
// or plain HTTP to the loopback endpoint when the build allows it.
#include "config/app_config.h"
#include "src/platform/updater/platform_update_release.h"
#include "src/platform/updater/platform_update_transport.h"
#include "tests/fuzz/fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

using namespace brivan::platform::update;

namespace {

const Target kTarget{QStringLiteral("linux"), QStringLiteral("x86_64")};

bool asciiDigits(const QString &s) {
  for (const QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

bool semanticVersion(const QString &text) {
  // The pattern the semantic-versioning grammar publishes.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
      R"((0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
      R"((?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
      R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)")));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  // Numbers, the pre-release's numeric identifiers included, within 64 bits.
  QStringList numbers{match.captured(1), match.captured(2), match.captured(3)};
  if (match.hasCaptured(4)) {
    for (const QString &id : match.captured(4).split(QLatin1Char('.'))) {
      if (asciiDigits(id)) numbers << id;
    }
  }
  for (const QString &n : numbers) {
    bool ok = false;
    (void)n.toULongLong(&ok);
    if (!ok) return false;
  }
  return true;
}

void checkVersion(const QString &text) {
  // \d in the pattern is any Unicode digit; the grammar means ASCII ones.
  bool ascii = true;
  for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
  const std::optional<Version> version = parseVersion(text);
  FUZZ_RULE(version.has_value() == (ascii && semanticVersion(text)));
  if (!version) return;
  FUZZ_RULE(compareVersions(*version, *version) == 0);
  static const char *const ascending[] = {
      "0.0.0-0", "0.8.3",      "0.8.4-alpha", "0.8.4-alpha.1", "0.8.4-beta.11",
      "0.8.4",   "0.8.5-rc.1", "0.8.10",      "1.0.0",         "18446744073709551615.0.0"};
  int last = -1;
  for (const char *other : ascending) {
    const Version o = *parseVersion(QString::fromLatin1(other));
    const int c = compareVersions(*version, o);
    FUZZ_RULE(c == -compareVersions(o, *version));
    // Against an ascending list the answers only fall: above, then equal, then below.
    const int rank = c > 0 ? -1 : (c == 0 ? 0 : 1);
    FUZZ_RULE(rank >= last);
    last = rank;
  }
  for (const QString &id : version->preRelease) FUZZ_RULE(!id.isEmpty());
}

void checkTransport(const QUrl &url) {
  const QUrl endpoint(QStringLiteral("http://127.0.0.1:8787/api/v1/updates/check"));
  for (const bool allow : {false, true}) {
    if (refuseAddress(url, {endpoint, allow})) continue;
    FUZZ_RULE(url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) continue;
    FUZZ_RULE(allow && scheme == QLatin1String("http"));
    FUZZ_RULE(url.host() == QLatin1String("127.0.0.1") && url.port(80) == 8787);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray body = brivan::fuzz::bytes(data, size);
  const QJsonObject root = QJsonDocument::fromJson(body).object();
  if (root.value(QStringLiteral("version")).isString()) checkVersion(root.value(QStringLiteral("version")).toString());

  const QString running = QString::fromLatin1(brivan::config::kVersion);
  FUZZ_RULE(std::holds_alternative<NoUpdate>(interpretCheckAnswer(204, body, running, kTarget)));
  FUZZ_RULE(std::holds_alternative<CheckFailure>(interpretCheckAnswer(404, body, running, kTarget)));

  const CheckOutcome outcome = interpretCheckAnswer(200, body, running, kTarget);
  if (const auto *failure = std::get_if<CheckFailure>(&outcome)) {
    FUZZ_RULE(!failure->reason.isEmpty());
    return 0;
  }
  const std::optional<Version> offered = parseVersion(root.value(QStringLiteral("version")).toString());
  FUZZ_RULE(root.value(QStringLiteral("schema")).toString() == QLatin1String(kReleaseSchema));
  FUZZ_RULE(offered.has_value());
  const int order = compareVersions(*offered, *parseVersion(running));
  if (std::holds_alternative<NoUpdate>(outcome)) {
    FUZZ_RULE(order <= 0);
    return 0;
  }
  const Release &release = std::get<Release>(outcome);
  FUZZ_RULE(order > 0);
  FUZZ_RULE(release.version == root.value(QStringLiteral("version")).toString());

  QJsonObject mine;
  for (const QJsonValue &entry : root.value(QStringLiteral("installers")).toArray()) {
    const QJsonObject o = entry.toObject();
    if (o.value(QStringLiteral("os")).toString() == kTarget.os &&
        o.value(QStringLiteral("arch")).toString() == kTarget.arch) {
      mine = o;
      break;
    }
  }
  FUZZ_RULE(!mine.isEmpty());
  FUZZ_RULE(release.installerUrl == QUrl(mine.value(QStringLiteral("url")).toString(), QUrl::StrictMode));
  FUZZ_RULE(release.installerUrl.isValid() && !release.installerUrl.isRelative());
  FUZZ_RULE(!release.installerUrl.host().isEmpty());
  if (release.size) {
    const double announced = mine.value(QStringLiteral("size")).toDouble();
    FUZZ_RULE(*release.size >= 0 && static_cast<double>(*release.size) == announced);
  }
  checkTransport(release.installerUrl);
  return 0;
}
