/*
 * Checks the content security policy text built from a set of hosts, the reduction of addresses to
 * origins, and fixed values of the application's configuration. The policy tests pass one set of
 * made-up hosts to the builder, then take its string apart again: "; " parts the directives, a
 * space parts a directive's name and sources.
 */
#include "config/app_config.h"

#include <gtest/gtest.h>

using namespace brivan::config;

namespace {

// Each role has its own host, so a source found in a directive points to one field. `content` and
// `mediaHosts` carry paths to show that only the origin reaches the policy.
PolicyHosts hosts() {
  PolicyHosts h;
  h.api = "https://api.brivan.test";
  h.media = "wss://media.brivan.test";
  h.content = "https://cdn.brivan.test/uploads";
  h.fontCss = "https://fonts.css.test";
  h.fontFiles = "https://fonts.files.test";
  h.lolData = "https://data.game.test";
  h.gifs = {"https://*.gif.test"};
  h.mediaHosts = {"wss://eu.media.brivan.test:7443/rtc"};
  return h;
}

// Returns the directive with its name; the space added to `name` rules out longer names that begin
// alike. With no match the result is empty, so the expectations on it fail.
QString directive(const QString &policy, const QString &name) {
  for (const QString &d : policy.split(QStringLiteral("; "))) {
    if (d.startsWith(name + QLatin1Char(' '))) return d;
  }
  return {};
}

}  // namespace

TEST(Policy, EightDirectivesInOrder) {
  const QString policy = buildContentSecurityPolicy(hosts());
  QStringList names;
  for (const QString &d : policy.split(QStringLiteral("; "))) names << d.section(QLatin1Char(' '), 0, 0);
  EXPECT_EQ(names, (QStringList{"default-src", "connect-src", "img-src", "style-src", "font-src", "media-src",
                                "script-src", "worker-src"}));
}

TEST(Policy, HostsByRole) {
  const QString policy =
      buildContentSecurityPolicy(hosts(), {"'sha256-AAA='", "'sha256-BBB='"}, {"ws://127.0.0.1:4100"});
  const QString connect = directive(policy, "connect-src");
  for (const char *s : {"'self'", "https://api.brivan.test", "wss://api.brivan.test", "wss://media.brivan.test",
                        "https://cdn.brivan.test", "https://fonts.css.test", "https://fonts.files.test",
                        "wss://eu.media.brivan.test:7443", "ipc:", "ws://127.0.0.1:4100"}) {
    EXPECT_TRUE(connect.split(' ').contains(QString::fromLatin1(s))) << s;
  }
  const QString img = directive(policy, "img-src");
  EXPECT_TRUE(img.split(' ').contains("https://cdn.brivan.test")) << "content host by origin, path dropped";
  EXPECT_TRUE(img.split(' ').contains("https://*.gif.test"));
  // Compared whole: an extra or reordered source fails.
  EXPECT_EQ(directive(policy, "script-src"),
            "script-src 'self' 'unsafe-inline' blob: 'wasm-unsafe-eval' 'sha256-AAA=' 'sha256-BBB='");
  EXPECT_EQ(directive(policy, "style-src"), "style-src 'self' 'unsafe-inline' https://fonts.css.test");
  EXPECT_EQ(directive(policy, "media-src"), "media-src 'self' blob: https://cdn.brivan.test");
  EXPECT_EQ(directive(policy, "worker-src"), "worker-src 'self' blob:");
}

TEST(Policy, OriginsOfAddresses) {
  EXPECT_EQ(originOf("http://127.0.0.1:8787/fonts"), "http://127.0.0.1:8787");
  EXPECT_EQ(originOf("https://*.cdn.test"), "https://*.cdn.test");
  EXPECT_EQ(websocketOrigin("http://127.0.0.1:8787"), "ws://127.0.0.1:8787");
  EXPECT_EQ(websocketOrigin("https://api.test"), "wss://api.test");
}

TEST(Config, IdentityAndWindow) {
  const ApplicationConfig &c = applicationConfig();
  EXPECT_EQ(c.window.label, "main");
  EXPECT_EQ(c.window.userAgent, QStringLiteral("Brivan/") + QString::fromLatin1(brivan::config::kVersion));
  EXPECT_FALSE(c.window.visible);
  EXPECT_FALSE(c.window.decorations);
  EXPECT_TRUE(c.updater.endpoint.endsWith("/api/v1/updates/check"));
  EXPECT_EQ(c.deepLinkSchemes, QStringList{"brivan"});
}
