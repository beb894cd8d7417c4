/*
 * Checks which page origins may use the microphone, camera and screen. Each test passes a
 * requesting origin, the app's own origin and a permission to grantsPagePermission, which must
 * agree to media for the app alone and to nothing of kind Other.
 */
#include "src/platform/permissions/platform_permissions.h"

#include <gtest/gtest.h>

using brivan::platform::grantsPagePermission;
using brivan::platform::PagePermission;

namespace {

const QUrl kApp(QStringLiteral("app://localhost"));

constexpr PagePermission kMedia[] = {PagePermission::Microphone, PagePermission::Camera,
                                     PagePermission::MicrophoneAndCamera, PagePermission::Screen,
                                     PagePermission::ScreenWithAudio};

TEST(PagePermissions, TheAppOwnOriginGetsEveryMediaKind) {
  // A trailing slash or a path does not change the origin, so these spellings count as the same
  // one.
  for (const char *origin : {"app://localhost", "app://localhost/", "app://localhost/index.html"}) {
    for (PagePermission permission : kMedia) {
      EXPECT_TRUE(grantsPagePermission(QUrl(QString::fromLatin1(origin)), kApp, permission)) << origin;
    }
  }
}

TEST(PagePermissions, OtherOriginsAreRefused) {
  // A matching host is not enough: another scheme, an added port or a user name makes it a
  // different origin, and an empty address is refused too.
  for (const char *origin :
       {"http://127.0.0.1:8787", "http://localhost", "https://localhost", "app://other", "app://localhost:8080",
        "app://user@localhost", "file:///tmp/x.html", "qrc:/index.html", "", "about:blank"}) {
    for (PagePermission permission : kMedia) {
      EXPECT_FALSE(grantsPagePermission(QUrl(QString::fromLatin1(origin)), kApp, permission)) << origin;
    }
  }
}

TEST(PagePermissions, OtherFeaturesAreRefusedEvenToTheApp) {
  EXPECT_FALSE(grantsPagePermission(kApp, kApp, PagePermission::Other));
}

}  // namespace
