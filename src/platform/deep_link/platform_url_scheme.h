#pragma once

#include "src/core/platform_types.h"

namespace brivan::platform {

// Makes links of `scheme` open `executable` for the current user, as the
// system registers a handler: `desktopId` names the app's entry there, `name`
// and `comment` describe it. The first step that fails ends the registration;
// nothing written is undone.
OpResult registerUrlScheme(const QString &scheme, const QString &desktopId, const QString &name, const QString &comment,
                           const QString &executable);

}  // namespace brivan::platform
