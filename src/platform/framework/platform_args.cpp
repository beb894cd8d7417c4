/*
 * Turns the raw arguments of a page's call into typed values, and answers the call itself when a
 * value does not fit. The single-value readers share one template that is told which ArgReader
 * method to use, while sizes and path lists are checked step by step here. A nullopt means the
 * rejection has already been sent, so a caller that then answers the call would be answering
 * twice.
 */
#include "src/platform/framework/platform_args.h"

#include "src/core/command_args.h"

#include <cmath>

namespace brivan::platform {
namespace {

// Builds a fresh ArgReader for one argument and calls it through the member pointer, so the typed
// readers below differ only in the method they pass.
template <typename T>
std::optional<T> read(CommandCall &call, const QString &command, const QString &key,
                      std::optional<T> (commands::ArgReader::*reader)(const QString &)) {
  commands::ArgReader args(call.args, call.bytesPayload, command);
  std::optional<T> value = (args.*reader)(key);
  if (!value) call.reject(args.error());
  return value;
}

}  // namespace

QString invalidArgsText(const QString &key, const QString &command, const QString &reason) {
  return commands::texts::invalidArgs(key, command, reason);
}

std::optional<QJsonValue> requireArg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::value);
}

std::optional<QString> stringArg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::string);
}

std::optional<bool> boolArg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::boolean);
}

std::optional<double> numberArg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::f64);
}

std::optional<qint32> int32Arg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::i32);
}

std::optional<int> channelArg(CommandCall &call, const QString &command, const QString &key) {
  return read(call, command, key, &commands::ArgReader::channel);
}

std::optional<QSizeF> sizeArg(CommandCall &call, const QString &command, double scale, bool allowNone, bool *none) {
  const auto invalid = [&](const QString &reason) {
    call.reject(invalidArgsText(QStringLiteral("value"), command, reason));
    return std::nullopt;
  };
  if (call.bytesPayload) return invalid(QStringLiteral("the IPC call used a bytes payload"));
  QJsonObject object = call.args;
  if (call.args.contains(QStringLiteral("value"))) {
    const QJsonValue value = call.args.value(QStringLiteral("value"));
    if (value.isNull() && allowNone) {
      *none = true;
      return QSizeF();
    }
    if (!value.isObject()) return invalid(QStringLiteral("expected a size"));
    object = value.toObject();
  }
  double divisor = 1.0;
  // A zero, negative or non-finite scale counts as 1, which keeps the division below defined. For
  // example, 1600 x 900 physical at scale 2 becomes 800 x 450.
  const double physical = std::isfinite(scale) && scale > 0 ? scale : 1.0;
  if (object.contains(QStringLiteral("Logical"))) {
    object = object.value(QStringLiteral("Logical")).toObject();
  } else if (object.contains(QStringLiteral("Physical"))) {
    object = object.value(QStringLiteral("Physical")).toObject();
    divisor = physical;
  } else if (object.value(QStringLiteral("type")).toString() == QLatin1String("Physical")) {
    divisor = physical;
  }
  // If a wrapper held something other than an object, "object" is empty by now, both values are
  // undefined and the call is refused.
  const QJsonValue w = object.value(QStringLiteral("width"));
  const QJsonValue h = object.value(QStringLiteral("height"));
  if (!w.isDouble() || !h.isDouble() || !std::isfinite(w.toDouble()) || !std::isfinite(h.toDouble()) ||
      w.toDouble() < 0 || h.toDouble() < 0) {
    return invalid(QStringLiteral("expected a size with a non-negative width and height"));
  }
  const QSizeF size(w.toDouble() / divisor, h.toDouble() / divisor);
  // Checked after the division, since the limit is in logical pixels; a quotient that overflowed
  // to infinity fails it too.
  if (!(size.width() <= kMaxWindowExtent && size.height() <= kMaxWindowExtent)) {
    return invalid(QStringLiteral("expected a size no larger than %1 by %1").arg(qint64(kMaxWindowExtent)));
  }
  return size;
}

std::optional<QStringList> pathsArg(CommandCall &call, const QString &command) {
  const auto value = requireArg(call, command, QStringLiteral("paths"));
  if (!value) return std::nullopt;
  const auto refuse = [&] {
    call.reject(invalidArgsText(QStringLiteral("paths"), command, QStringLiteral("expected a sequence of strings")));
    return std::nullopt;
  };
  if (!value->isArray()) return refuse();
  QStringList out;
  // One element that is not a string refuses the whole list; an empty array is accepted as an
  // empty list.
  for (const QJsonValue &p : value->toArray()) {
    if (!p.isString()) return refuse();
    out << p.toString();
  }
  return out;
}

}  // namespace brivan::platform
