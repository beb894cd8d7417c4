#pragma once

#include "src/platform/platform_types.h"

#include <QString>

#include <optional>

namespace brivan::commands {

// Reads a command's arguments one key at a time. The first key that cannot be
// read records the call's rejection text; every later read then fails too, so
// a handler reads its keys in order and stops at the first nullopt.
class ArgReader final {
 public:
  explicit ArgReader(const platform::CommandCall &call);

  std::optional<QString> string(const QString &key);
  std::optional<bool> boolean(const QString &key);
  std::optional<quint32> u32(const QString &key);
  // A channel reference made by the page: its id.
  std::optional<int> channel(const QString &key);

  [[nodiscard]] bool failed() const { return !error_.isEmpty(); }
  // "invalid args `{key}` for command `{command}`: {reason}" once a read failed.
  [[nodiscard]] const QString &error() const { return error_; }

 private:
  // The value at key, or nullopt after recording why there is none.
  std::optional<QJsonValue> value(const QString &key);
  void fail(const QString &key, const QString &reason);

  const platform::CommandCall &call_;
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
}  // namespace texts

}  // namespace brivan::commands
