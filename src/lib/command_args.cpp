/*
 * Reads typed arguments out of a page's command call and words the rejection when one is missing
 * or unsuitable. Each typed reader goes through value(), which checks for an earlier failure, then
 * for a bytes payload, then for the key; the reader then checks type and range itself. The first
 * failure is stored in error_ and blocks later reads, so a handler can read its keys in order and
 * reject with error().
 */
#include "src/lib/command_args.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace brivan::commands {
namespace texts {

QString notFound(const QString &command) {
  return QStringLiteral("Command %1 not found").arg(command);
}

QString invalidArgs(const QString &key, const QString &command, const QString &reason) {
  // The three texts are filled in with one arg call, so a "%1" or "%2" inside a key or reason is
  // not taken for a placeholder.
  return QStringLiteral("invalid args `%1` for command `%2`: %3").arg(key, command, reason);
}

QString missingKey(const QString &command, const QString &key) {
  return QStringLiteral("command %1 missing required key %2").arg(command, key);
}

QString bytesPayload(const QString &command, const QString &key) {
  return QStringLiteral("command %1 expected a value for key %2 but the IPC call used a bytes payload")
      .arg(command, key);
}

QString invalidChannel(const QString &valueText) {
  return QStringLiteral("invalid channel value `%1`, expected a string in the `__CHANNEL__:ID` format").arg(valueText);
}

QString notAWebviewWindow() {
  return QStringLiteral("current webview is not a WebviewWindow");
}

namespace {

// Writes whole numbers without a fraction or exponent, so 5.0 becomes "5". The 1e18 bound keeps
// the cast within qint64; larger or fractional values get 17 significant digits, enough to
// identify a double exactly.
QString numberText(double v) {
  if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e18) return QString::number(qint64(v));
  return QString::number(v, 'g', 17);
}

QString valueText(const QJsonValue &v) {
  const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString jsonString(const QString &s) {
  return valueText(s);
}

}  // namespace

// Numbers arrive as doubles, so "integer" or "floating point" is decided by whether a fraction is
// present: 5 for a string key gives "invalid type: integer `5`, expected a string". Strings are
// shown JSON-quoted, while arrays and objects are named only by kind.
QString invalidType(const QJsonValue &value, const QString &expected) {
  QString unexpected;
  switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      unexpected = QStringLiteral("null");
      break;
    case QJsonValue::Bool:
      unexpected = QStringLiteral("boolean `%1`").arg(value.toBool() ? "true" : "false");
      break;
    case QJsonValue::Double: {
      const double v = value.toDouble();
      unexpected = std::floor(v) == v ? QStringLiteral("integer `%1`").arg(numberText(v))
                                      : QStringLiteral("floating point `%1`").arg(numberText(v));
      break;
    }
    case QJsonValue::String:
      unexpected = QStringLiteral("string %1").arg(jsonString(value.toString()));
      break;
    case QJsonValue::Array:
      unexpected = QStringLiteral("sequence");
      break;
    case QJsonValue::Object:
      unexpected = QStringLiteral("map");
      break;
  }
  return QStringLiteral("invalid type: %1, expected %2").arg(unexpected, expected);
}

}  // namespace texts

// Only a reference to the call is kept, so the call must outlive the reader.
ArgReader::ArgReader(const platform::CommandCall &call) : call_(call) {}

void ArgReader::fail(const QString &key, const QString &reason) {
  // Keeps the first reason; later failures leave it untouched.
  if (error_.isEmpty()) error_ = texts::invalidArgs(key, call_.name, reason);
}

// A key that is present with a null value counts as found here. The typed reader then refuses it
// as an invalid type, not as a missing key.
std::optional<QJsonValue> ArgReader::value(const QString &key) {
  if (failed()) return std::nullopt;
  if (call_.bytesPayload) {
    fail(key, texts::bytesPayload(call_.name, key));
    return std::nullopt;
  }
  const auto it = call_.args.constFind(key);
  if (it == call_.args.constEnd()) {
    fail(key, texts::missingKey(call_.name, key));
    return std::nullopt;
  }
  return it.value();
}

std::optional<QString> ArgReader::string(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  if (!v->isString()) {
    fail(key, texts::invalidType(*v, QStringLiteral("a string")));
    return std::nullopt;
  }
  return v->toString();
}

std::optional<bool> ArgReader::boolean(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  if (!v->isBool()) {
    fail(key, texts::invalidType(*v, QStringLiteral("a boolean")));
    return std::nullopt;
  }
  return v->toBool();
}

std::optional<quint32> ArgReader::u32(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  if (!v->isDouble()) {
    fail(key, texts::invalidType(*v, QStringLiteral("u32")));
    return std::nullopt;
  }
  const double d = v->toDouble();
  // A fraction is a type error: 1.5 gives "invalid type: floating point `1.5`, expected u32",
  // whereas -1 passes here and is refused below as an invalid value.
  if (!std::isfinite(d) || std::floor(d) != d) {
    fail(key, texts::invalidType(*v, QStringLiteral("u32")));
    return std::nullopt;
  }
  // The range must be checked before the cast, because converting a double outside quint32's range
  // is undefined.
  if (d < 0 || d > 4294967295.0) {
    fail(key, QStringLiteral("invalid value: integer `%1`, expected u32").arg(texts::numberText(d)));
    return std::nullopt;
  }
  return static_cast<quint32>(d);
}

// Both accepted forms end up in id, so one check covers them: {"__brivanChannel": 7} and
// "__CHANNEL__:7" both give 7. An id left empty by a wrong shape or failed parse ends in the same
// rejection as one out of range.
std::optional<int> ArgReader::channel(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  // The page's bridge sends {"__brivanChannel": id}; the framework's string
  // form "__CHANNEL__:id" is taken as well.
  std::optional<double> id;
  if (v->isObject()) {
    const QJsonValue inner = v->toObject().value(QLatin1String("__brivanChannel"));
    if (inner.isDouble()) id = inner.toDouble();
  } else if (v->isString()) {
    const QString text = v->toString();
    static const QLatin1String prefix("__CHANNEL__:");
    if (text.startsWith(prefix)) {
      bool ok = false;
      const qlonglong n = text.mid(prefix.size()).toLongLong(&ok, 10);
      // toLongLong accepts a leading plus sign, so "+7" has to be refused separately.
      if (ok && !text.mid(prefix.size()).startsWith(QLatin1Char('+'))) id = double(n);
    }
  }
  // Ids run from 1 to the largest int, which also makes the cast valid; 0, negatives and fractions
  // are rejected.
  if (id && std::floor(*id) == *id && *id >= 1 && *id <= 2147483647.0) return static_cast<int>(*id);
  // A string is shown as it came, without JSON quotes; other values appear as compact JSON.
  const QString shown = v->isString() ? v->toString() : texts::valueText(*v);
  fail(key, texts::invalidChannel(shown));
  return std::nullopt;
}

}  // namespace brivan::commands
