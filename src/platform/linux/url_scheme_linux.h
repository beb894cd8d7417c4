#pragma once

#include "src/core/platform_types.h"

namespace brivan::platform::linux_desktop {

// Makes links of `scheme` open `executable` for the current user: writes the
// hidden entry "<desktopId>.desktop" into the user's applications directory and
// makes it the default handler of "x-scheme-handler/<scheme>". The first step
// that fails ends the registration; nothing written is undone.
OpResult registerUrlScheme(const QString &scheme, const QString &desktopId, const QString &name, const QString &comment,
                           const QString &executable);

}  // namespace brivan::platform::linux_desktop
