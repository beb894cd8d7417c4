#pragma once

#include "src/core/platform_types.h"

#include <QJsonArray>
#include <QSizeF>
#include <QStringList>

#include <optional>

namespace brivan::platform {

// Reading the arguments of a framework command through the host's one
// argument reader (commands::ArgReader), with its rejection texts. Each reader
// answers the value, or rejects the call with the invalid-arguments text and
// answers nullopt; the caller then returns without doing anything. `command`
// is the bare operation the texts name ("set_size").

// "invalid args `{key}` for command `{command}`: {reason}"
QString invalidArgsText(const QString &key, const QString &command, const QString &reason);

std::optional<QJsonValue> requireArg(CommandCall &call, const QString &command, const QString &key);
std::optional<QString> stringArg(CommandCall &call, const QString &command, const QString &key);
std::optional<bool> boolArg(CommandCall &call, const QString &command, const QString &key);
std::optional<double> numberArg(CommandCall &call, const QString &command, const QString &key);
std::optional<qint32> int32Arg(CommandCall &call, const QString &command, const QString &key);
// A channel made by the page: its id.
std::optional<int> channelArg(CommandCall &call, const QString &command, const QString &key);

// The largest width or height a window takes, in logical pixels (the
// toolkit's own limit).
inline constexpr double kMaxWindowExtent = 16777215;

// A logical size from {width, height}, {value: {width, height}},
// {value: {Logical|Physical: {width, height}}} or {value: {type, width, height}};
// a physical size is divided by `scale` (the window's scale factor). With
// `allowNone`, {value: null} reads as no size: `*none` is set. A width or
// height beyond kMaxWindowExtent is refused.
std::optional<QSizeF> sizeArg(CommandCall &call, const QString &command, double scale, bool allowNone, bool *none);

// `paths`: a list of strings.
std::optional<QStringList> pathsArg(CommandCall &call, const QString &command);

}  // namespace brivan::platform
