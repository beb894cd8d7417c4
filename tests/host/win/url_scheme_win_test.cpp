#include "src/platform/win/url_scheme_win.h"
#include "src/platform/win/executable_path_win.h"
#include "src/platform/win/system_win.h"
#include "tests/host/win/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace win = brivan::platform::win;
using namespace brivan::win_test;

namespace {

const std::wstring kSchemeKey = L"Software\\Classes\\brivan";

// The scheme's whole tree as it must read after a registration for `exe`.
std::vector<RegistryEntry> expectedTree(const std::wstring &exe) {
  std::vector<RegistryEntry> tree{
      {L"", L"", REG_SZ, registryString(L"URL:com.brivan.app protocol")},
      {L"", L"URL Protocol", REG_SZ, registryString(L"")},
      {L"DefaultIcon", L"", REG_SZ, registryString(exe + L",0")},
      {L"shell", L"", REG_NONE, {}},
      {L"shell\\open", L"", REG_NONE, {}},
      {L"shell\\open\\command", L"", REG_SZ, registryString(L"\"" + exe + L"\" \"%1\"")},
  };
  std::sort(tree.begin(), tree.end(), [](const RegistryEntry &a, const RegistryEntry &b) {
    return a.key != b.key ? a.key < b.key : a.name < b.name;
  });
  return tree;
}

class UrlScheme : public ::testing::Test {
 protected:
  void SetUp() override { removeRegistryTree(kSchemeKey); }
  void TearDown() override { removeRegistryTree(kSchemeKey); }
};

}  // namespace

TEST_F(UrlScheme, EveryKeyAndValueReadsBackByteForByte) {
  const std::wstring exe = L"C:\\Program Files\\Brivan\\brivan.exe";
  ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", win::narrow(exe)), std::nullopt);
  EXPECT_EQ(registryTree(kSchemeKey), expectedTree(exe));
  EXPECT_EQ(win::urlSchemeKeyPath("brivan"), "Software\\Classes\\brivan");
}

TEST_F(UrlScheme, ASecondRegistrationChangesNothing) {
  const std::wstring exe = L"C:\\Oyunlar\\Brivan Ağ\\brivan.exe";
  ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", win::narrow(exe)), std::nullopt);
  const std::vector<RegistryEntry> first = registryTree(kSchemeKey);
  ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", win::narrow(exe)), std::nullopt);
  EXPECT_EQ(registryTree(kSchemeKey), first);
  EXPECT_EQ(first, expectedTree(exe));
}

TEST_F(UrlScheme, ANewLocationRewritesThePaths) {
  ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", "D:\\old\\brivan.exe"), std::nullopt);
  ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", "E:\\new place\\brivan.exe"), std::nullopt);
  EXPECT_EQ(registryTree(kSchemeKey), expectedTree(L"E:\\new place\\brivan.exe"));
}

// The path registered is the module file's, without the extended-length prefix
// where the path needs none.
TEST_F(UrlScheme, APathWithTheExtendedLengthPrefixAndOneWithout) {
  struct Case {
    const wchar_t *moduleFile;
    const wchar_t *registered;
  };
  const Case cases[] = {
      {L"C:\\Program Files\\Brivan\\brivan.exe", L"C:\\Program Files\\Brivan\\brivan.exe"},
      {L"\\\\?\\C:\\Program Files\\Brivan\\brivan.exe", L"C:\\Program Files\\Brivan\\brivan.exe"},
      {L"\\\\?\\D:\\Oyunlar\\Brivan Ağ\\brivan.exe", L"D:\\Oyunlar\\Brivan Ağ\\brivan.exe"},
      // Only the prefix keeps these valid: they keep it.
      {L"\\\\?\\C:\\Games.\\brivan.exe", L"\\\\?\\C:\\Games.\\brivan.exe"},
      {L"\\\\?\\UNC\\server\\share\\brivan.exe", L"\\\\?\\UNC\\server\\share\\brivan.exe"},
  };
  for (const Case &c : cases) {
    const auto exe = win::executablePathFrom(c.moduleFile);
    ASSERT_TRUE(exe) << win::narrow(c.moduleFile);
    EXPECT_EQ(*exe, win::narrow(c.registered));
    removeRegistryTree(kSchemeKey);
    ASSERT_EQ(win::registerUrlScheme("brivan", "com.brivan.app", *exe), std::nullopt);
    EXPECT_EQ(registryTree(kSchemeKey), expectedTree(c.registered)) << win::narrow(c.moduleFile);
  }
  // A module path that is not valid UTF-16 is not registered at all.
  EXPECT_FALSE(win::executablePathFrom(std::wstring(L"C:\\a\xD800.exe")));
}

// A started program registers the path it runs from.
TEST_F(UrlScheme, ThePathOfTheRunningProgram) {
  TempDir dir(L"brivan kurulum çğü");
  ASSERT_FALSE(dir.path().empty());
  const std::wstring exe = dir.path() + L"\\brivan.exe";
  ASSERT_TRUE(CopyFileW(probePath().c_str(), exe.c_str(), FALSE));
  ChildProcess probe(quoted(exe) + L" url-scheme");
  ASSERT_TRUE(probe.started());
  EXPECT_EQ(probe.wait(), 0u);
  EXPECT_EQ(probe.output(), "registered");
  EXPECT_EQ(registryTree(kSchemeKey), expectedTree(exe));
}

// A step that fails ends the registration there: what came before stays,
// nothing after it is tried. Here the scheme's key exists as a key that lives
// only until the system stops, and under such a key no lasting key can be made.
TEST_F(UrlScheme, TheFirstFailingStepEndsTheRegistration) {
  HKEY scheme = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSchemeKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &scheme, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(scheme);

  const auto failed = win::registerUrlScheme("brivan", "com.brivan.app", "C:\\Brivan\\brivan.exe");
  ASSERT_TRUE(failed);
  EXPECT_NE(failed->find("DefaultIcon"), std::string::npos) << *failed;
  const std::vector<RegistryEntry> written{
      {L"", L"", REG_SZ, registryString(L"URL:com.brivan.app protocol")},
      {L"", L"URL Protocol", REG_SZ, registryString(L"")},
  };
  EXPECT_EQ(registryTree(kSchemeKey), written);
}
