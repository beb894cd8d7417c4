/*
 * Reads single command arguments by way of ArgReader. Each public reader passes one ArgReader
 * member function to read(), which runs it and rejects the call on failure.
 */
#include "src/platform/platform_args.h"

#include "src/lib/command_args.h"

namespace brivan::platform {
namespace {

// T is deduced from the member pointer, so choosing the pointer chooses both the conversion and
// the result type. A fresh ArgReader is built for each argument, so the error text belongs to this
// key alone.
template <typename T>
std::optional<T> read(CommandCall &call, const QString &command, const QString &key,
                      std::optional<T> (commands::ArgReader::*reader)(const QString &)) {
  commands::ArgReader args(call.args, call.bytesPayload, command);
  std::optional<T> value = (args.*reader)(key);
  // From here the call is answered; a caller that gets nullopt must not resolve or reject it
  // again.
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

}  // namespace brivan::platform
