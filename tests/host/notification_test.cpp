/*
 * Checks the two steps from a page's notification request to the desktop call.
 * readNotificationRequest turns JSON options into a NotificationRequest or gives a reason for
 * refusing them, and notifyArguments turns such a request into the argument list for the
 * freedesktop Notify method. Both are tested as plain functions, so no notification service is
 * needed and nothing is displayed.
 */
#include "src/platform/linux/notification_linux.h"
#include "src/platform/notifications/platform_notification.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brivan::platform;

namespace {

// Text that does not parse becomes an empty object, which the reader then refuses for its missing
// `options`.
QJsonObject args(const char *json) {
  return QJsonDocument::fromJson(json).object();
}

}  // namespace

TEST(NotificationRequest, ReadsTheOptionsOrSaysWhy) {
  struct Case {
    const char *json;
    const char *title;  // nullptr when refused
    const char *body;
    const char *icon;
    bool silent;
    const char *reason;
  };
  // The title is required and must not be empty. Body, icon and silent may be absent or null,
  // which gives an empty text or false, but a value of another type refuses the whole request.
  // Unknown keys such as `tag` are ignored.
  const std::vector<Case> cases = {
      {R"({"options":{"title":"Mira","body":"hi"}})", "Mira", "hi", "", false, ""},
      {R"({"options":{"title":"Mira"}})", "Mira", "", "", false, ""},
      {R"({"options":{"title":"Mira","body":null,"icon":null,"silent":null}})", "Mira", "", "", false, ""},
      {R"({"options":{"title":"T","body":"B","icon":"brivan","silent":true,"tag":"x"}})", "T", "B", "brivan", true, ""},
      {R"({})", nullptr, "", "", false, "`options` must be an object"},
      {R"({"options":"Mira"})", nullptr, "", "", false, "`options` must be an object"},
      {R"({"options":{"body":"hi"}})", nullptr, "", "", false, "`title` must be a text"},
      {R"({"options":{"title":""}})", nullptr, "", "", false, "`title` must be a text"},
      {R"({"options":{"title":3}})", nullptr, "", "", false, "`title` must be a text"},
      {R"({"options":{"title":"T","body":5}})", nullptr, "", "", false, "`body` must be a text"},
      {R"({"options":{"title":"T","icon":{}}})", nullptr, "", "", false, "`icon` must be a text"},
      {R"({"options":{"title":"T","silent":"yes"}})", nullptr, "", "", false, "`silent` must be a boolean"},
  };
  for (const Case &c : cases) {
    QString reason;
    const auto request = readNotificationRequest(args(c.json), &reason);
    // Stops here on a mismatch, since the checks below read through the optional.
    ASSERT_EQ(request.has_value(), c.title != nullptr) << c.json;
    if (!request) {
      EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.json;
      continue;
    }
    EXPECT_EQ(request->title, QString::fromUtf8(c.title)) << c.json;
    EXPECT_EQ(request->body, QString::fromUtf8(c.body)) << c.json;
    EXPECT_EQ(request->icon, QString::fromUtf8(c.icon)) << c.json;
    EXPECT_EQ(request->silent, c.silent) << c.json;
  }
}

// The arguments are positional and typed on the bus, so the test checks the variant types of the
// numbers as well as their values: an int in place of the unsigned id, or of the urgency byte,
// would give a different signature.
TEST(NotificationRequest, FreedesktopNotifyArguments) {
  const NotificationRequest request{QStringLiteral("Brivan Lounge — #general"), QStringLiteral("Mira: <b>a & b</b>"),
                                    QString(), true};
  struct Case {
    bool markup;
    const char *body;
  };
  // With markup support, `<`, `>` and `&` in the body are escaped so that they appear as typed.
  // Without it the body goes out unchanged, as escapes would be shown literally. The title is
  // unescaped in both cases.
  for (const Case &c : {Case{true, "Mira: &lt;b&gt;a &amp; b&lt;/b&gt;"}, Case{false, "Mira: <b>a & b</b>"}}) {
    const QVariantList a = linux_desktop::notifyArguments(request, QStringLiteral("Brivan"), c.markup);
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a[0].toString(), "Brivan");
    EXPECT_EQ(a[1].metaType(), QMetaType::fromType<quint32>());
    // Zero means that no earlier notification is replaced.
    EXPECT_EQ(a[1].toUInt(), 0u);
    EXPECT_EQ(a[2].toString(), "");
    EXPECT_EQ(a[3].toString(), request.title);
    EXPECT_EQ(a[4].toString(), QString::fromUtf8(c.body));
    EXPECT_EQ(a[5].toStringList(), (QStringList{"default", "Brivan"}));
    const QVariantMap hints = a[6].toMap();
    EXPECT_EQ(hints.value("desktop-entry").toString(), "brivan");
    EXPECT_EQ(hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
    EXPECT_TRUE(hints.value("suppress-sound").toBool());
    EXPECT_EQ(a[7].metaType(), QMetaType::fromType<qint32>());
    // Minus one leaves the display time to the notification server.
    EXPECT_EQ(a[7].toInt(), -1);
  }
  // For a request that is not silent the hint is left out altogether, not sent as false.
  const QVariantList loud = linux_desktop::notifyArguments({QStringLiteral("T"), {}, {}, false}, "Brivan", true);
  EXPECT_FALSE(loud[6].toMap().contains("suppress-sound"));
}
