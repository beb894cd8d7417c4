/*
 * Turns an answer of the update service into no update, a release or a failure text.
 * `interpretCheckAnswer` sorts by HTTP status, lets `parseRelease` check the JSON description and
 * pick the installer for the target, then compares the offered version with the running one.
 * `compareVersions` relies on `parseVersion` having been strict, since it converts numeric
 * identifiers without an overflow check. Nothing is kept between calls.
 */
#include "src/platform/updater/platform_update_release.h"

#include "src/platform/updater/platform_update_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <cmath>

namespace brivan::platform::update {
namespace {

// Compares with the ASCII digits because `QChar::isDigit` would also accept digits of other
// scripts.
bool isNumeric(const QString &s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// Refusing the empty string is what rejects doubled or trailing dots: "a..b" splits into "a", ""
// and "b", and the middle one fails.
bool isIdentifier(const QString &s) {
  if (s.isEmpty()) return false;
  for (const QChar c : s) {
    const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                    (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                    (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-');
    if (!ok) return false;
  }
  return true;
}

// A numeric identifier: digits, no leading zero (except "0" itself).
std::optional<quint64> numericPart(const QString &s) {
  if (!isNumeric(s) || (s.size() > 1 && s.front() == QLatin1Char('0'))) return std::nullopt;
  bool ok = false;
  // The conversion fails above 18446744073709551615, so a larger number makes the version invalid
  // instead of wrapping around.
  const quint64 value = s.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

CheckFailure fieldFailure(const char *field) {
  return {QString::fromUtf8(texts::kField).arg(QLatin1String(field))};
}

}  // namespace

std::optional<Version> parseVersion(const QString &text) {
  QString core = text;
  // Build metadata is cut off first because it may contain a dash itself. In "1.0.0+a-b" the
  // search for a pre-release would otherwise find the dash and take "b" for one.
  const qsizetype plus = core.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    const QStringList build = core.mid(plus + 1).split(QLatin1Char('.'));
    for (const QString &id : build) {
      if (!isIdentifier(id)) return std::nullopt;
    }
    core.truncate(plus);
  }
  Version v;
  // The first dash starts the pre-release and later ones belong to its identifiers: "1.0.0-rc-1.2"
  // gives "rc-1" and "2".
  const qsizetype dash = core.indexOf(QLatin1Char('-'));
  if (dash >= 0) {
    v.preRelease = core.mid(dash + 1).split(QLatin1Char('.'));
    for (const QString &id : v.preRelease) {
      if (!isIdentifier(id)) return std::nullopt;
      // "01" is refused for its leading zero, while "0a1" passes because it is not purely numeric.
      if (isNumeric(id) && !numericPart(id)) return std::nullopt;
    }
    core.truncate(dash);
  }
  const QStringList parts = core.split(QLatin1Char('.'));
  if (parts.size() != 3) return std::nullopt;
  const auto major = numericPart(parts[0]);
  const auto minor = numericPart(parts[1]);
  const auto patch = numericPart(parts[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

int compareVersions(const Version &a, const Version &b) {
  for (const auto &[x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}}) {
    if (x != y) return x < y ? -1 : 1;
  }
  // A version without a pre-release ranks above the same version with one.
  if (a.preRelease.isEmpty() || b.preRelease.isEmpty()) {
    // With "1.0.0" against "1.0.0-rc" this is 1 - 0 = 1, so the first ranks higher; with no
    // pre-release on either side it is 0.
    return static_cast<int>(a.preRelease.isEmpty()) - static_cast<int>(b.preRelease.isEmpty());
  }
  const qsizetype n = std::min(a.preRelease.size(), b.preRelease.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QString &x = a.preRelease[i];
    const QString &y = b.preRelease[i];
    const bool xn = isNumeric(x);
    const bool yn = isNumeric(y);
    if (xn && yn) {
      // No check is needed for versions from `parseVersion`, which has already refused numbers
      // that do not fit.
      const quint64 xv = x.toULongLong();
      const quint64 yv = y.toULongLong();
      if (xv != yv) return xv < yv ? -1 : 1;
    } else if (xn != yn) {
      return xn ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    } else if (const int c = QString::compare(x, y, Qt::CaseSensitive); c != 0) {
      return c < 0 ? -1 : 1;
    }
  }
  // All shared identifiers are equal here, and the longer list wins: "rc" ranks below "rc.1".
  if (a.preRelease.size() == b.preRelease.size()) return 0;
  return a.preRelease.size() < b.preRelease.size() ? -1 : 1;
}

// The architecture is the one the executable was compiled for, so an x86_64 build run under
// emulation still asks for an x86_64 installer.
Target currentTarget() {
#if defined(Q_OS_WIN)
  const QString os = QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
  const QString os = QStringLiteral("macos");
#else
  const QString os = QStringLiteral("linux");
#endif
  return {os, QSysInfo::buildCpuArchitecture()};
}

std::variant<Release, CheckFailure> parseRelease(const QByteArray &body, const Target &target) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    return CheckFailure{QString::fromUtf8(texts::kNotJson)};
  const QJsonObject root = doc.object();
  // `toString` gives an empty string for a missing or non-string value, so this one comparison
  // refuses those as well.
  if (root.value(QLatin1String("schema")).toString() != QLatin1String(kReleaseSchema)) {
    return CheckFailure{QString::fromUtf8(texts::kSchema)};
  }
  Release release;
  const QJsonValue version = root.value(QLatin1String("version"));
  if (!version.isString() || !parseVersion(version.toString())) return CheckFailure{QString::fromUtf8(texts::kVersion)};
  release.version = version.toString();

  // An optional field may be absent or null, but another type fails the whole description.
  // `hasNotes` tells an empty text from no notes at all.
  const QJsonValue notes = root.value(QLatin1String("notes"));
  if (notes.isString()) {
    release.notes = notes.toString();
    release.hasNotes = true;
  } else if (!notes.isUndefined() && !notes.isNull()) {
    return fieldFailure("notes");
  }
  const QJsonValue date = root.value(QLatin1String("publishedAt"));
  if (date.isString()) {
    release.publishedAt = date.toString();
  } else if (!date.isUndefined() && !date.isNull()) {
    return fieldFailure("publishedAt");
  }

  const QJsonValue installers = root.value(QLatin1String("installers"));
  if (!installers.isArray()) return fieldFailure("installers");
  std::optional<QJsonObject> mine;
  // The first entry that matches both os and arch is taken. A non-object entry met before it fails
  // the description.
  for (const QJsonValue &entry : installers.toArray()) {
    if (!entry.isObject()) return fieldFailure("installers");
    const QJsonObject o = entry.toObject();
    if (o.value(QLatin1String("os")).toString() == target.os &&
        o.value(QLatin1String("arch")).toString() == target.arch) {
      mine = o;
      break;
    }
  }
  if (!mine) return CheckFailure{QString::fromUtf8(texts::kNoInstaller).arg(target.os, target.arch)};

  const QJsonValue url = mine->value(QLatin1String("url"));
  // Strict mode refuses a malformed address where the default mode would try to repair it. A value
  // that is not a string becomes an empty address and is caught below.
  release.installerUrl = QUrl(url.toString(), QUrl::StrictMode);
  if (!url.isString() || !release.installerUrl.isValid() || release.installerUrl.isRelative() ||
      release.installerUrl.host().isEmpty()) {
    return CheckFailure{QString::fromUtf8(texts::kInstallerUrl)};
  }
  const QJsonValue size = mine->value(QLatin1String("size"));
  if (!size.isUndefined() && !size.isNull()) {
    // A whole number of bytes that a JSON number holds exactly (below 2^53),
    // checked before it is converted.
    const double n = size.toDouble(-1);
    if (!size.isDouble() || !(n >= 0 && n <= 9007199254740992.0) || std::floor(n) != n) return fieldFailure("size");
    release.size = static_cast<qint64>(n);
  }
  const QJsonValue signature = mine->value(QLatin1String("minisig"));
  if (signature.isString()) {
    release.signature = signature.toString().toUtf8();
  } else if (!signature.isUndefined() && !signature.isNull()) {
    return fieldFailure("minisig");
  }
  return release;
}

CheckOutcome interpretCheckAnswer(int status, const QByteArray &body, const QString &running, const Target &target) {
  // Tested before the 2xx range, since a 204 has no body to parse.
  if (status == 204) return NoUpdate{};
  if (status < 200 || status > 299) return CheckFailure{QString::fromUtf8(texts::kCheckStatus).arg(status)};
  auto parsed = parseRelease(body, target);
  if (auto *failure = std::get_if<CheckFailure>(&parsed)) return *failure;
  Release release = std::get<Release>(std::move(parsed));
  const auto current = parseVersion(running);
  Q_ASSERT(current);  // the running version is a constant of the build
  // `Q_ASSERT` is compiled out of release builds, so this check is what protects the dereference
  // below there.
  if (!current) return CheckFailure{QString::fromUtf8(texts::kVersion)};
  // `parseRelease` returned only a version that parses, so it can be dereferenced here. An equal
  // or lower version is no update: with 1.2.0 running, both "1.2.0+5" and "1.2.0-rc.1" end here.
  if (compareVersions(*parseVersion(release.version), *current) <= 0) return NoUpdate{};
  return release;
}

}  // namespace brivan::platform::update
