/*
 * Checks when a Windows path may drop its extended-length prefix, using one table of inputs and
 * exact results. A path that must keep the prefix is expected back unchanged, byte for byte.
 */
#include "src/portable/windows_path.h"

#include <gtest/gtest.h>

#include <string>

namespace wp = brivan::windows_path;

// A program's path loses the extended-length prefix only when the path means
// the same without it.
TEST(WindowsPath, TheExtendedLengthPrefixGoesOnlyFromOrdinaryDrivePaths) {
  // 100 letters of two bytes each: 200 bytes but 100 UTF-16 units, so that counting bytes and
  // counting units give different answers below.
  std::string cedillas;
  for (int i = 0; i < 100; ++i) cedillas += "\xC3\xA7";
  struct Case {
    const char *name;
    std::string path;
    std::string result;
  };
  // Without the prefix Windows rewrites a path: it drops dots and blanks at the end of names,
  // resolves "." and "..", turns slashes into backslashes and takes names such as NUL or COM1 for
  // devices, even with an extension. Such paths therefore stay as they are, while COM10 is an
  // ordinary name. The length counts without the prefix: 3 for "C:\", 252 letters and 4 for ".exe"
  // make 259. With cedillas it is 3 + 100 + 152 + 4 = 259 units. The four-byte character makes 3 +
  // 2 + 251 + 4 = 260, though counting whole characters would give 259.
  const Case cases[] = {
      {"prefixed drive path", "\\\\?\\C:\\Program Files\\Brivan\\brivan.exe", "C:\\Program Files\\Brivan\\brivan.exe"},
      {"no prefix", "C:\\Program Files\\Brivan\\brivan.exe", "C:\\Program Files\\Brivan\\brivan.exe"},
      {"lower-case drive, non-ASCII names", "\\\\?\\d:\\Oyunlar\\çğüşİ\\brivan.exe", "d:\\Oyunlar\\çğüşİ\\brivan.exe"},
      {"a name that only looks like a device", "\\\\?\\C:\\console\\COM10\\brivan.exe",
       "C:\\console\\COM10\\brivan.exe"},
      {"the drive's root", "\\\\?\\C:\\", "C:\\"},
      {"network path", "\\\\?\\UNC\\server\\share\\brivan.exe", "\\\\?\\UNC\\server\\share\\brivan.exe"},
      {"volume path", "\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\brivan.exe",
       "\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\brivan.exe"},
      {"name ending in a dot", "\\\\?\\C:\\Games.\\brivan.exe", "\\\\?\\C:\\Games.\\brivan.exe"},
      {"name ending in a blank", "\\\\?\\C:\\Games \\brivan.exe", "\\\\?\\C:\\Games \\brivan.exe"},
      {"a parent step", "\\\\?\\C:\\a\\..\\brivan.exe", "\\\\?\\C:\\a\\..\\brivan.exe"},
      {"a current step", "\\\\?\\C:\\a\\.\\brivan.exe", "\\\\?\\C:\\a\\.\\brivan.exe"},
      {"an empty step", "\\\\?\\C:\\a\\\\brivan.exe", "\\\\?\\C:\\a\\\\brivan.exe"},
      {"a device name", "\\\\?\\C:\\con\\brivan.exe", "\\\\?\\C:\\con\\brivan.exe"},
      {"a device name with an extension", "\\\\?\\C:\\tools\\NUL.txt\\brivan.exe",
       "\\\\?\\C:\\tools\\NUL.txt\\brivan.exe"},
      {"a port", "\\\\?\\C:\\COM1.exe", "\\\\?\\C:\\COM1.exe"},
      {"a port with a superscript digit", "\\\\?\\C:\\lpt\xC2\xB9\\brivan.exe", "\\\\?\\C:\\lpt\xC2\xB9\\brivan.exe"},
      {"a slash", "\\\\?\\C:\\a/b\\brivan.exe", "\\\\?\\C:\\a/b\\brivan.exe"},
      {"a colon in a name", "\\\\?\\C:\\a:b\\brivan.exe", "\\\\?\\C:\\a:b\\brivan.exe"},
      {"a control character", "\\\\?\\C:\\a\tb\\brivan.exe", "\\\\?\\C:\\a\tb\\brivan.exe"},
      {"no drive", "\\\\?\\brivan.exe", "\\\\?\\brivan.exe"},
      {"drive without its backslash", "\\\\?\\C:brivan.exe", "\\\\?\\C:brivan.exe"},
      {"device prefix", "\\\\.\\C:\\brivan.exe", "\\\\.\\C:\\brivan.exe"},
      // 259 units fit the classic limit with the NUL; 260 do not.
      {"259 units", "\\\\?\\C:\\" + std::string(252, 'a') + ".exe", "C:\\" + std::string(252, 'a') + ".exe"},
      {"260 units", "\\\\?\\C:\\" + std::string(253, 'a') + ".exe", "\\\\?\\C:\\" + std::string(253, 'a') + ".exe"},
      // Counted in UTF-16 units, not bytes: a two-byte letter is one unit, a
      // four-byte character two.
      {"259 units in 359 bytes", "\\\\?\\C:\\" + cedillas + std::string(152, 'a') + ".exe",
       "C:\\" + cedillas + std::string(152, 'a') + ".exe"},
      {"260 units with a four-byte character", "\\\\?\\C:\\\xF0\x9F\x8E\xAE" + std::string(251, 'a') + ".exe",
       "\\\\?\\C:\\\xF0\x9F\x8E\xAE" + std::string(251, 'a') + ".exe"},
      {"invalid UTF-8", "\\\\?\\C:\\a\xFF\\brivan.exe", "\\\\?\\C:\\a\xFF\\brivan.exe"},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch, and the name tells which rule broke.
  for (const Case &c : cases) EXPECT_EQ(wp::withoutExtendedPrefix(c.path), c.result) << c.name;
}
