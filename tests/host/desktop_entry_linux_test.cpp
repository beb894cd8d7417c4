#include "src/platform/linux/desktop_entry_linux.h"

#include <gtest/gtest.h>

using namespace brivan::platform::linux_desktop;

TEST(DesktopEntry, ExecArgumentQuoting) {
  const std::pair<const char *, const char *> cases[] = {
      {"/opt/brivan/brivan", "/opt/brivan/brivan"},     {"/home/u/My Games/brivan", "\"/home/u/My Games/brivan\""},
      {"/tmp/100%/brivan", "/tmp/100%%/brivan"},        {"/tmp/a$b/brivan", "\"/tmp/a\\\\$b/brivan\""},
      {"/tmp/a\"b/brivan", "\"/tmp/a\\\\\"b/brivan\""}, {"/tmp/a\\b/brivan", "\"/tmp/a\\\\\\\\b/brivan\""},
      {"/tmp/it's/brivan", "\"/tmp/it's/brivan\""},
  };
  for (const auto &[path, quoted] : cases) EXPECT_EQ(quoteExecArgument(path), QString(quoted)) << path;
}

TEST(DesktopEntry, HiddenHandlerOfTheScheme) {
  const QString entry =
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

TEST(DesktopEntry, ALineBreakInAPathCannotAddKeys) {
  const QString entry = urlSchemeDesktopEntry({"Brivan", "", "/tmp/x\nExec=evil/brivan", "brivan"});
  EXPECT_EQ(entry.count("\nExec="), 1);
}
