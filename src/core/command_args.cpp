/*
 * Reads typed arguments out of a command's JSON object and words the rejection when one does not
 * fit. The typed readers all fetch through value(), which handles a bytes payload, a missing key
 * and an earlier failure, and then check the type themselves. Failures go through fail(), which
 * keeps the first text only, and that stored text is also the failed state. The functions in
 * `texts` build the messages and hold no state.
 */
#include "src/core/command_args.h"

#include "src/core/json_text.h"

#include <algorithm>
#include <cmath>

namespace brivan::commands {
namespace texts {

QString notFound(const QString &command) {
  return QStringLiteral("Command %1 not found").arg(command);
}

QString invalidArgs(const QString &key, const QString &command, const QString &reason) {
  // The three texts are filled in by one call, so a `%2` inside a key or a reason is left as it is
  // and not taken for a placeholder.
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

QString numberText(double v) {
  // JSON numbers arrive as doubles, so whole ones are printed through qint64 to read `5` and not
  // in exponent form. The 1e18 bound keeps the cast within qint64. Other values get 17 significant
  // digits, enough to tell any two doubles apart: 0.1 shows as 0.10000000000000001.
  if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e18) return QString::number(qint64(v));
  return QString::number(v, 'g', 17);
}

}  // namespace

QString invalidValue(double number, const QString &expected) {
  return QStringLiteral("invalid value: integer `%1`, expected %2").arg(numberText(number), expected);
}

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
      // Whole numbers are called integers although JSON has one number type, so 3.0 reads as
      // integer `3` and 1.5 as floating point `1.5`.
      unexpected = std::floor(v) == v ? QStringLiteral("integer `%1`").arg(numberText(v))
                                      : QStringLiteral("floating point `%1`").arg(numberText(v));
      break;
    }
    case QJsonValue::String:
      unexpected = QStringLiteral("string %1").arg(json::text(value.toString()));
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

ArgReader::ArgReader(const QJsonObject &args, bool bytesPayload, QString command)
    : args_(args), bytesPayload_(bytesPayload), command_(std::move(command)) {}

ArgReader::ArgReader(const platform::CommandCall &call) : ArgReader(call.args, call.bytesPayload, call.name) {}

void ArgReader::fail(const QString &key, const QString &reason) {
  // Later failures are dropped, so the text names the first key that went wrong. The composed text
  // is never empty, which is what makes failed() true from here on.
  if (error_.isEmpty()) error_ = texts::invalidArgs(key, command_, reason);
}

bool ArgReader::has(const QString &key) const {
  // Asking leaves the error state alone, so a handler can probe optional keys freely. A bytes
  // payload has no keys at all.
  if (bytesPayload_) return false;
  const auto it = args_.constFind(key);
  return it != args_.constEnd() && !it->isNull() && !it->isUndefined();
}

std::optional<QJsonValue> ArgReader::value(const QString &key) {
  // After a failure nothing more is looked up, so a handler may read several keys in a row and
  // test the results together.
  if (failed()) return std::nullopt;
  if (bytesPayload_) {
    fail(key, texts::bytesPayload(command_, key));
    return std::nullopt;
  }
  const auto it = args_.constFind(key);
  if (it == args_.constEnd()) {
    fail(key, texts::missingKey(command_, key));
    return std::nullopt;
  }
  // A null is handed back as a value; the typed readers then reject it as an invalid type, not as
  // a missing key.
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

// The result stays a double because a double holds every u32 and i32 exactly. The kind of failure
// decides the text: for u32, 1.5 is an invalid type, while -1 is an invalid value (integer `-1`,
// expected u32).
std::optional<double> ArgReader::integer(const QString &key, double min, double max, const char *expected) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  const double d = v->toDouble();
  if (!v->isDouble() || !std::isfinite(d) || std::floor(d) != d) {
    fail(key, texts::invalidType(*v, QLatin1String(expected)));
    return std::nullopt;
  }
  if (d < min || d > max) {
    fail(key, texts::invalidValue(d, QLatin1String(expected)));
    return std::nullopt;
  }
  return d;
}

std::optional<quint32> ArgReader::u32(const QString &key) {
  const std::optional<double> d = integer(key, 0, 4294967295.0, "u32");
  // The range check in integer() is what makes this cast defined; converting a double outside the
  // target's range is not.
  return d ? std::optional<quint32>(static_cast<quint32>(*d)) : std::nullopt;
}

std::optional<qint32> ArgReader::i32(const QString &key) {
  const std::optional<double> d = integer(key, -2147483648.0, 2147483647.0, "i32");
  return d ? std::optional<qint32>(static_cast<qint32>(*d)) : std::nullopt;
}

std::optional<double> ArgReader::f64(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  if (!v->isDouble() || !std::isfinite(v->toDouble())) {
    fail(key, texts::invalidType(*v, QStringLiteral("f64")));
    return std::nullopt;
  }
  return v->toDouble();
}

std::optional<int> ArgReader::channel(const QString &key) {
  const std::optional<QJsonValue> v = value(key);
  if (!v) return std::nullopt;
  // The page's bridge sends {"__brivanChannel": id}; the framework's string
  // form "__CHANNEL__:id" is taken as well.
  std::optional<double> id;
  if (v->isObject()) {
    // A missing inner key comes back as undefined, which is not a double, so `id` stays empty and
    // the value is refused below.
    const QJsonValue inner = v->toObject().value(QLatin1String("__brivanChannel"));
    if (inner.isDouble()) id = inner.toDouble();
  } else if (v->isString()) {
    const QString text = v->toString();
    static const QLatin1String prefix("__CHANNEL__:");
    if (text.startsWith(prefix)) {
      // Decimal digits and nothing else: no sign, no blanks, nothing after a NUL.
      const QStringView digits = QStringView(text).sliced(prefix.size());
      const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
      });
      // `ok` stays false when the digits are refused or exceed 64 bits, and `id` then stays empty.
      // `__CHANNEL__:7` gives 7, while `__CHANNEL__:+7` is refused although toLongLong alone would
      // take the sign.
      bool ok = false;
      const qlonglong n = allDigits ? digits.toLongLong(&ok, 10) : 0;
      if (ok) id = double(n);
    }
  }
  // Both forms meet here: the id must be whole and lie between 1 and the largest int, so 0, 2.5
  // and 2147483648 all end in the same rejection.
  if (id && std::floor(*id) == *id && *id >= 1 && *id <= 2147483647.0) return static_cast<int>(*id);
  const QString shown = v->isString() ? v->toString() : json::text(*v);
  fail(key, texts::invalidChannel(shown));
  return std::nullopt;
}

}  // namespace brivan::commands
