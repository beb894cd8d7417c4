#pragma once

#include "src/core/platform_types.h"

#include <QString>

#include <optional>

namespace brivan::commands {

// Reads a command's arguments one key at a time: the one reader of the host's
// own commands and of the framework's. The first key that cannot be read
// records the call's rejection text; every later read then fails too, so a
// handler reads its keys in order and stops at the first nullopt. A present
// key whose value is null counts as present (the value is then of the wrong
// type); `has` tells an optional key that was left out or null.
class ArgReader final {
 public:
  // `command` is the name the texts give: the call's own for the host's
  // commands, the bare operation ("set_size") for a framework command.
  ArgReader(const QJsonObject &args, bool bytesPayload, QString command);
  explicit ArgReader(const platform::CommandCall &call);

  // Any JSON value, null included.
  std::optional<QJsonValue> value(const QString &key);
  std::optional<QString> string(const QString &key);
  std::optional<bool> boolean(const QString &key);
  std::optional<quint32> u32(const QString &key);
  std::optional<qint32> i32(const QString &key);
  std::optional<double> f64(const QString &key);
  // A channel reference made by the page: its id.
  std::optional<int> channel(const QString &key);

  // Whether an optional key carries a value other than null.
  [[nodiscard]] bool has(const QString &key) const;

  [[nodiscard]] bool failed() const { return !error_.isEmpty(); }
  // "invalid args `{key}` for command `{command}`: {reason}" once a read failed.
  [[nodiscard]] const QString &error() const { return error_; }

 private:
  // A whole number within [min, max], or nullopt after recording why not.
  std::optional<double> integer(const QString &key, double min, double max, const char *expected);
  void fail(const QString &key, const QString &reason);

  QJsonObject args_;
  bool bytesPayload_ = false;
  QString command_;
  QString error_;
};

// Rejection texts, in one place.
namespace texts {
QString notFound(const QString &command);
QString invalidArgs(const QString &key, const QString &command, const QString &reason);
QString missingKey(const QString &command, const QString &key);
QString bytesPayload(const QString &command, const QString &key);
QString invalidChannel(const QString &valueText);
QString notAWebviewWindow();
// The JSON reader's description of a value that is not of the expected type.
QString invalidType(const QJsonValue &value, const QString &expected);
// ... of a whole number outside the range of the expected type.
QString invalidValue(double number, const QString &expected);
}  // namespace texts

}  // namespace brivan::commands
