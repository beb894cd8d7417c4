/*
 * Pins the list of granted command keys, the rule that decides which window and page may use them,
 * and the URL patterns the opener accepts. The list is checked as a whole for size, duplicates and
 * form, then by its count per facility, so an added or removed key fails even if the total happens
 * to stay the same. The denied samples sit close to allowed ones to show that matching is exact.
 */
#include "config/capability.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brivan::config;

TEST(Capability, GrantsTheListedKeysToWindowMainOnly) {
  const QStringList &keys = grantedCommands();
  EXPECT_EQ(keys.size(), 130);
  EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), 130) << "no key twice";
  for (const QString &key : keys) {
    // "plugin:" is 7 characters long, so a bar beyond index 7 means the facility name is not
    // empty; a missing bar gives -1 and fails as well.
    EXPECT_TRUE(key.startsWith("plugin:") && key.indexOf('|') > 7) << qPrintable(key);
    EXPECT_TRUE(capabilityAllows(key, "main", true)) << qPrintable(key);
    EXPECT_FALSE(capabilityAllows(key, "other", true)) << qPrintable(key);
    EXPECT_FALSE(capabilityAllows(key, "main", false)) << qPrintable(key) << " from a remote page";
  }
}

TEST(Capability, CountsPerFacility) {
  std::map<QString, int> counts;
  // For "plugin:window|set_size", mid(7) leaves "window|set_size" and the section before the bar
  // is "window".
  for (const QString &key : grantedCommands()) ++counts[key.mid(7).section('|', 0, 0)];
  // These counts add up to the 130 keys expected above, so both tests change together.
  const std::map<QString, int> expected{
      {"app", 7},       {"autostart", 3},     {"deep-link", 1}, {"event", 4},   {"image", 5},
      {"menu", 22},     {"notification", 16}, {"opener", 2},    {"path", 8},    {"process", 2},
      {"resources", 1}, {"tray", 11},         {"updater", 4},   {"webview", 4}, {"window", 40},
  };
  EXPECT_EQ(counts, expected);
}

TEST(Capability, DeniesWhatIsNotListed) {
  const char *denied[] = {
      "plugin:window|set_position", "plugin:window|set_title", "plugin:deep-link|register",
      "plugin:opener|open_path",    "plugin:shell|open",       "plugin:window|set_size ",
      "Plugin:window|set_size",     "set_window_mode",         "",
  };
  for (const char *key : denied) EXPECT_FALSE(capabilityAllows(key, "main", true)) << key;
  EXPECT_TRUE(capabilityAllows("plugin:window|set_size", "main", true));
}

TEST(OpenerScope, FourPatterns) {
  const std::pair<const char *, bool> cases[] = {
      {"https://brivan.test/checkout", true}, {"http://localhost:8787/x", true},
      {"mailto:help@brivan.test", true},      {"tel:+900000000", true},
      {"file:///etc/passwd", false},          {"javascript:alert(1)", false},
      {"brivan://invite/abc", false},         {"HTTPS://brivan.test", false},
      {"ftp://brivan.test", false},           {"", false},
  };
  for (const auto &[url, allowed] : cases) EXPECT_EQ(openerScopeAllows(url), allowed) << url;
}
