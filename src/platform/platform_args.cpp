#include "src/platform/platform_args.h"

#include <cmath>
#include <limits>

namespace brivan::platform {
namespace {

QString typeName(const QJsonValue &value) {
  switch (value.type()) {
    case QJsonValue::Null:
      return QStringLiteral("null");
    case QJsonValue::Bool:
      return QStringLiteral("boolean `%1`").arg(value.toBool() ? "true" : "false");
    case QJsonValue::Double:
      return QStringLiteral("floating point `%1`").arg(value.toDouble());
    case QJsonValue::String:
      return QStringLiteral("string \"%1\"").arg(value.toString());
    case QJsonValue::Array:
      return QStringLiteral("sequence");
    case QJsonValue::Object:
      return QStringLiteral("map");
    case QJsonValue::Undefined:
      break;
  }
  return QStringLiteral("nothing");
}

std::nullopt_t mismatch(CommandCall &call, const QString &command, const QString &key, const QJsonValue &value,
                        const char *expected) {
  call.reject(invalidArgsText(
      key, command, QStringLiteral("invalid type: %1, expected %2").arg(typeName(value), QLatin1String(expected))));
  return std::nullopt;
}

}  // namespace

QString invalidArgsText(const QString &key, const QString &command, const QString &reason) {
  return QStringLiteral("invalid args `%1` for command `%2`: %3").arg(key, command, reason);
}

std::optional<QJsonValue> requireArg(CommandCall &call, const QString &command, const QString &key) {
  if (call.bytesPayload) {
    call.reject(
        invalidArgsText(key, command,
                        QStringLiteral("command %1 expected a value for key %2 but the IPC call used a bytes payload")
                            .arg(command, key)));
    return std::nullopt;
  }
  const auto it = call.args.constFind(key);
  if (it == call.args.constEnd() || it->isNull() || it->isUndefined()) {
    call.reject(invalidArgsText(key, command, QStringLiteral("command %1 missing required key %2").arg(command, key)));
    return std::nullopt;
  }
  return *it;
}

std::optional<QString> stringArg(CommandCall &call, const QString &command, const QString &key) {
  const auto value = requireArg(call, command, key);
  if (!value) return std::nullopt;
  if (!value->isString()) return mismatch(call, command, key, *value, "a string");
  return value->toString();
}

std::optional<bool> boolArg(CommandCall &call, const QString &command, const QString &key) {
  const auto value = requireArg(call, command, key);
  if (!value) return std::nullopt;
  if (!value->isBool()) return mismatch(call, command, key, *value, "a boolean");
  return value->toBool();
}

std::optional<double> numberArg(CommandCall &call, const QString &command, const QString &key) {
  const auto value = requireArg(call, command, key);
  if (!value) return std::nullopt;
  if (!value->isDouble() || !std::isfinite(value->toDouble())) return mismatch(call, command, key, *value, "f64");
  return value->toDouble();
}

std::optional<qint32> int32Arg(CommandCall &call, const QString &command, const QString &key) {
  const auto value = requireArg(call, command, key);
  if (!value) return std::nullopt;
  const double d = value->toDouble();
  if (!value->isDouble() || d != std::floor(d) || d < std::numeric_limits<qint32>::min() ||
      d > std::numeric_limits<qint32>::max()) {
    return mismatch(call, command, key, *value, "i32");
  }
  return static_cast<qint32>(d);
}

}  // namespace brivan::platform
