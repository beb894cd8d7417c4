#pragma once

#include "src/platform/platform_types.h"

#include <QJsonArray>

#include <optional>

namespace brivan::platform {

// Reading the arguments of a framework command. Each reader answers the value,
// or rejects the call with the framework's invalid-arguments text and answers
// nullopt; the caller then returns without doing anything.

QString invalidArgsText(const QString &key, const QString &command, const QString &reason);

std::optional<QJsonValue> requireArg(CommandCall &call, const QString &command, const QString &key);
std::optional<QString> stringArg(CommandCall &call, const QString &command, const QString &key);
std::optional<bool> boolArg(CommandCall &call, const QString &command, const QString &key);
std::optional<double> numberArg(CommandCall &call, const QString &command, const QString &key);
std::optional<qint32> int32Arg(CommandCall &call, const QString &command, const QString &key);

}  // namespace brivan::platform
