/*
 * Passes the registration straight to the Linux desktop code and returns its result unchanged, so
 * callers need no Linux header.
 */
#include "src/platform/deep_link/platform_url_scheme.h"

#include "src/platform/linux/url_scheme_linux.h"

namespace brivan::platform {

OpResult registerUrlScheme(const QString &scheme, const QString &desktopId, const QString &name, const QString &comment,
                           const QString &executable) {
  return linux_desktop::registerUrlScheme(scheme, desktopId, name, comment, executable);
}

}  // namespace brivan::platform
