/*
 * Checks the text of the Linux desktop entries for the URL scheme and for start at login. The Exec
 * quoting is tested first on single paths, then both complete entries are compared byte for byte,
 * since they embed such a value. The last test feeds a path with line breaks through both builders
 * and counts the resulting lines by key.
 */
#include "src/platform/linux/desktop_entry_linux.h"

#include <gtest/gtest.h>

using namespace brivan::platform::linux_desktop;

namespace {

// The lines of an entry that start with `key=`.
QStringList linesOf(const QString &entry, const QString &key) {
  QStringList out;
  for (const QString &line : entry.split(QLatin1Char('\n'))) {
    // The equals sign is part of the match, so a key that merely begins with the same letters is
    // not counted.
    if (line.startsWith(key + QLatin1Char('='))) out << line;
  }
  return out;
}

}  // namespace

TEST(DesktopEntry, ExecArgumentQuoting) {
  // Two layers of escaping add up. Quoting turns a dollar sign into backslash and dollar, and the
  // entry's string escape then doubles that backslash; a literal backslash ends up as four. A
  // percent sign is doubled without needing quotes, because a single one would begin a field code
  // such as %u.
  const std::pair<const char *, const char *> cases[] = {
      {"/opt/brivan/brivan", "/opt/brivan/brivan"},
      {"/home/u/My Games/brivan", "\"/home/u/My Games/brivan\""},
      {"/tmp/100%/brivan", "/tmp/100%%/brivan"},
      {"/tmp/a$b/brivan", "\"/tmp/a\\\\$b/brivan\""},
      {"/tmp/a\"b/brivan", "\"/tmp/a\\\\\"b/brivan\""},
      {"/tmp/a\\b/brivan", "\"/tmp/a\\\\\\\\b/brivan\""},
      {"/tmp/it's/brivan", "\"/tmp/it's/brivan\""},
      // A line break stays inside its quoted argument as the string escape "\n".
      {"/tmp/x\nHidden=true/brivan", "\"/tmp/x\\nHidden=true/brivan\""},
      {"/tmp/tab\there/brivan", "\"/tmp/tab\\there/brivan\""},
  };
  for (const auto &[path, quoted] : cases) EXPECT_EQ(execValue({path}), QString(quoted)) << path;
  EXPECT_EQ(execValue({"/opt/brivan", "--minimized"}), QStringLiteral("/opt/brivan --minimized"));
  // The field code is passed apart from the arguments, so its percent sign is not doubled.
  EXPECT_EQ(execValue({"/opt/brivan"}, "%u"), QStringLiteral("/opt/brivan %u"));
  // Other control characters have no escape: nothing is written.
  EXPECT_EQ(execValue({QStringLiteral("/tmp/bell\a/brivan")}), std::nullopt);
}

TEST(DesktopEntry, HiddenHandlerOfTheScheme) {
  const auto entry =
      urlSchemeDesktopEntry({"Brivan", "Brivan - Gaming teammate finder", "/home/u/My Games/brivan", "brivan"});
  EXPECT_EQ(entry,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Brivan\n"
            "Comment=Brivan - Gaming teammate finder\n"
            "Exec=\"/home/u/My Games/brivan\" %u\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "MimeType=x-scheme-handler/brivan;\n");
}

TEST(DesktopEntry, StartAtLoginEntry) {
  const auto entry = autostartDesktopEntry("Brivan", "/home/u/My Games/brivan", {"--minimized"});
  EXPECT_EQ(entry,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Brivan\n"
            "Exec=\"/home/u/My Games/brivan\" --minimized\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST(DesktopEntry, ALineBreakInAPathCannotAddKeysToEitherEntry) {
  const QString path = QStringLiteral("/tmp/x\nHidden=true\nExec=evil/brivan");
  const auto scheme = urlSchemeDesktopEntry({"Brivan", "", path, "brivan"});
  const auto autostart = autostartDesktopEntry("Brivan", path, {"--minimized"});
  // Both results are optional and are dereferenced below, so the test has to stop here if either
  // is empty.
  ASSERT_TRUE(scheme && autostart);
  for (const QString &entry : {*scheme, *autostart}) {
    EXPECT_EQ(linesOf(entry, "Exec").size(), 1) << entry.toStdString();
    EXPECT_TRUE(linesOf(entry, "Hidden").isEmpty()) << entry.toStdString();
  }
  // The injected text is still there, but as escapes inside the one quoted argument.
  EXPECT_EQ(linesOf(*autostart, "Exec").front(),
            QStringLiteral("Exec=\"/tmp/x\\nHidden=true\\nExec=evil/brivan\" --minimized"));
}
