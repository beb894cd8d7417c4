/*
 * Checks how the updater reads a release description and decides whether it is an update. The
 * helpers build one valid description and change a single field at a time; interpretCheckAnswer
 * takes the HTTP status, the body, the running version and the target, and yields no update, a
 * release or a failure. The version tests cover the parsing and ordering that this decision rests
 * on. No network is used, and no installer is fetched or verified.
 */
#include "src/platform/updater/platform_update_release.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace brivan::platform::update;

namespace {

const Target kLinux{QStringLiteral("linux"), QStringLiteral("x86_64")};

// The defaults match kLinux, so a test has to name another system to get an installer that does
// not fit.
QJsonObject installer(const QString &os = QStringLiteral("linux"), const QString &arch = QStringLiteral("x86_64")) {
  return QJsonObject{{"os", os},
                     {"arch", arch},
                     {"url", "https://dl.brivan.test/Brivan-0.9.0.run"},
                     {"size", 25},
                     {"minisig", "untrusted comment: x\nA\ntrusted comment: y\nB\n"}};
}

// A valid answer as the tests' starting point. The Windows installer comes first, so the matching
// one is not at the head of the list.
QJsonObject description(const QString &version = QStringLiteral("0.9.0")) {
  return QJsonObject{{"schema", "brivan-release/1"},
                     {"version", version},
                     {"publishedAt", "2025-06-01T12:00:00Z"},
                     {"notes", "Line one\nLine two"},
                     {"installers", QJsonArray{installer(QStringLiteral("windows")), installer()}}};
}

QByteArray bytes(const QJsonObject &o) {
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Works on its own copy, so the caller's object is unchanged. An undefined value removes the key,
// while a null value is stored as a JSON null; the cases need both, since absent and null are
// different inputs.
QJsonObject with(QJsonObject o, const char *key, const QJsonValue &value) {
  if (value.isUndefined()) {
    o.remove(QLatin1String(key));
  } else {
    o.insert(QLatin1String(key), value);
  }
  return o;
}

// The changed installer is the only one in the list, so no intact entry can stand in for it.
QJsonObject withInstaller(const char *key, const QJsonValue &value) {
  QJsonObject inst = installer();
  if (value.isUndefined()) {
    inst.remove(QLatin1String(key));
  } else {
    inst.insert(QLatin1String(key), value);
  }
  return with(description(), "installers", QJsonArray{inst});
}

enum class Kind { None, Update, Fail };

// Whatever is neither NoUpdate nor Release counts as a failure, so the table does not look at the
// reason.
Kind kindOf(const CheckOutcome &o) {
  if (std::holds_alternative<NoUpdate>(o)) return Kind::None;
  if (std::holds_alternative<Release>(o)) return Kind::Update;
  return Kind::Fail;
}

}  // namespace

// All three numbers are required, without leading zeros, signs, spaces or a `v`. A numeric
// pre-release part may not start with zero either, hence `1.0.0-01` fails. The twenty-digit number
// is well formed but too large, and must be refused instead of wrapping round.
TEST(UpdateVersion, ParsesOnlySemanticVersions) {
  const std::vector<std::pair<const char *, bool>> cases = {
      {"0.8.4", true},       {"10.20.30", true},
      {"1.0.0-rc.1", true},  {"1.0.0-alpha-b.7+sha.5114f85", true},
      {"1.0.0+build", true}, {"1.0", false},
      {"1.0.0.0", false},    {"v1.0.0", false},
      {"01.0.0", false},     {"1.0.0-01", false},
      {"1.0.0-", false},     {"1.0.0+", false},
      {"1.0.0-a..b", false}, {"1.0.0-a_b", false},
      {"", false},           {" 1.0.0", false},
      {"1.-1.0", false},     {"99999999999999999999.0.0", false},
  };
  for (const auto &[text, ok] : cases) EXPECT_EQ(parseVersion(QString::fromUtf8(text)).has_value(), ok) << text;
}

TEST(UpdateVersion, OrdersBySemanticPrecedence) {
  // Each is lower than the next.
  const std::vector<const char *> ascending = {
      "0.8.3",         "0.8.4-alpha", "0.8.4-alpha.1", "0.8.4-alpha.beta", "0.8.4-beta", "0.8.4-beta.2",
      "0.8.4-beta.11", "0.8.4-rc.1",  "0.8.4",         "0.8.10",           "0.9.0",      "0.10.0",
      "1.0.0",
  };
  // Comparing neighbours in both directions also catches a comparison that is not symmetric.
  // Numeric parts go by value, so beta.2 is below beta.11 and 0.8.10 is above 0.8.4; a pre-release
  // is below its own release.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    const Version a = *parseVersion(QString::fromUtf8(ascending[i]));
    const Version b = *parseVersion(QString::fromUtf8(ascending[i + 1]));
    EXPECT_LT(compareVersions(a, b), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compareVersions(b, a), 0) << ascending[i + 1] << " > " << ascending[i];
  }
  // Build metadata after `+` has no part in the order, so a rebuild of the same version is not an
  // update.
  EXPECT_EQ(compareVersions(*parseVersion("0.8.4+build.7"), *parseVersion("0.8.4")), 0);
}

TEST(UpdateCheck, AnswersByStatusAndVersion) {
  struct Case {
    const char *name;
    int status;
    QByteArray body;
    Kind kind;
  };
  // The running version is 0.8.4 throughout. 204 and versions that are not newer mean no update; a
  // status outside 2xx fails even with a good body. Notes, date, size and signature may be absent,
  // but the wrong type fails where it is tried. JSON numbers are held as doubles, which are exact
  // for whole numbers up to 9007199254740992, or 2 to the power 53; that size is accepted, and the
  // next one a double can hold, two higher, is refused.
  const std::vector<Case> cases = {
      {"204 means no update", 204, {}, Kind::None},
      {"204 ignores a body", 204, "garbage", Kind::None},
      {"newer version", 200, bytes(description("0.9.0")), Kind::Update},
      {"newer patch", 200, bytes(description("0.8.5")), Kind::Update},
      {"other 2xx", 203, bytes(description("1.0.0")), Kind::Update},
      {"equal version", 200, bytes(description("0.8.4")), Kind::None},
      {"older version", 200, bytes(description("0.8.3")), Kind::None},
      {"pre-release of the running version", 200, bytes(description("0.8.4-rc.1")), Kind::None},
      {"500", 500, bytes(description("0.9.0")), Kind::Fail},
      {"404", 404, {}, Kind::Fail},
      {"304", 304, {}, Kind::Fail},
      {"malformed JSON", 200, "{\"schema\": \"brivan-release/1\", ", Kind::Fail},
      {"empty body", 200, {}, Kind::Fail},
      {"JSON array", 200, "[]", Kind::Fail},
      {"unknown schema", 200, bytes(with(description(), "schema", "other/2")), Kind::Fail},
      {"no schema", 200, bytes(with(description(), "schema", QJsonValue::Undefined)), Kind::Fail},
      {"invalid version", 200, bytes(description("0.9")), Kind::Fail},
      {"numeric version", 200, bytes(with(description(), "version", 9)), Kind::Fail},
      {"notes of another type", 200, bytes(with(description(), "notes", 3)), Kind::Fail},
      {"notes null", 200, bytes(with(description(), "notes", QJsonValue::Null)), Kind::Update},
      {"no date", 200, bytes(with(description(), "publishedAt", QJsonValue::Undefined)), Kind::Update},
      {"installers not a list", 200, bytes(with(description(), "installers", QJsonObject{})), Kind::Fail},
      {"no installer for this platform", 200,
       bytes(with(description(), "installers", QJsonArray{installer("windows")})), Kind::Fail},
      {"installer without address", 200, bytes(withInstaller("url", QJsonValue::Undefined)), Kind::Fail},
      {"relative installer address", 200, bytes(withInstaller("url", "/Brivan.run")), Kind::Fail},
      {"negative size", 200, bytes(withInstaller("size", -1)), Kind::Fail},
      {"fractional size", 200, bytes(withInstaller("size", 1.5)), Kind::Fail},
      {"size as text", 200, bytes(withInstaller("size", "25")), Kind::Fail},
      {"size beyond 64 bits", 200, bytes(withInstaller("size", 2.9e19)), Kind::Fail},
      {"size beyond what a number holds exactly", 200, bytes(withInstaller("size", 9007199254740994.0)), Kind::Fail},
      {"largest exact size", 200, bytes(withInstaller("size", 9007199254740992.0)), Kind::Update},
      {"no size", 200, bytes(withInstaller("size", QJsonValue::Undefined)), Kind::Update},
      // A missing signature is refused when the installer is verified, not here.
      {"no signature", 200, bytes(withInstaller("minisig", QJsonValue::Undefined)), Kind::Update},
      {"signature of another type", 200, bytes(withInstaller("minisig", 7)), Kind::Fail},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(kindOf(interpretCheckAnswer(c.status, c.body, QStringLiteral("0.8.4"), kLinux)), c.kind) << c.name;
  }
}

TEST(UpdateCheck, AnUpdateCarriesWhatThePageShows) {
  const CheckOutcome outcome = interpretCheckAnswer(200, bytes(description()), QStringLiteral("0.8.4"), kLinux);
  // std::get throws if the outcome is not a release, which fails the test before any field is
  // read.
  const Release &r = std::get<Release>(outcome);
  EXPECT_EQ(r.version, "0.9.0");
  EXPECT_EQ(r.notes, "Line one\nLine two");
  // Held apart from the text, so the presence of notes does not have to be worked out from an
  // empty string.
  EXPECT_TRUE(r.hasNotes);
  EXPECT_EQ(r.publishedAt, "2025-06-01T12:00:00Z");
  EXPECT_EQ(r.installerUrl, QUrl("https://dl.brivan.test/Brivan-0.9.0.run"));
  EXPECT_EQ(r.size, 25);
  // The signature is a text of several lines, and its line breaks must survive the reading.
  EXPECT_TRUE(r.signature.startsWith("untrusted comment: x\n"));
}
