/*
 * Answers a page's permission request by comparing its origin with the app's own; only media
 * capture can pass.
 */
#include "src/platform/permissions/platform_permissions.h"

namespace brivan::platform {

namespace {

bool sameOrigin(const QUrl &a, const QUrl &b) {
  // Ports compare as written: port() is -1 when none is given, so an explicit 443 does not match
  // an omitted one.
  return a.isValid() && b.isValid() && a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port() &&
         a.userInfo().isEmpty();
}

}  // namespace

bool grantsPagePermission(const QUrl &origin, const QUrl &appOrigin, PagePermission permission) {
  switch (permission) {
    case PagePermission::Microphone:
    case PagePermission::Camera:
    case PagePermission::MicrophoneAndCamera:
    case PagePermission::Screen:
    case PagePermission::ScreenWithAudio:
      return sameOrigin(origin, appOrigin);
    case PagePermission::Other:
      return false;
  }
  return false;
}

}  // namespace brivan::platform
