#include "src/platform/win/autostart_win.h"
#include "src/platform/win/registry_win.h"
#include "src/platform/win/system_win.h"
#include "tests/host/win/win_test_support.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace win = brivan::platform::win;
using namespace brivan::win_test;

namespace {

const std::wstring kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::wstring kApprovedKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The data and type of `name` under HKEY_CURRENT_USER\`key`; nullopt when absent.
std::optional<std::pair<DWORD, std::vector<BYTE>>> value(const std::wstring &key, const wchar_t *name) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0, size = 0;
  std::optional<std::pair<DWORD, std::vector<BYTE>>> out;
  if (RegQueryValueExW(k, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size);
    RegQueryValueExW(k, name, nullptr, &type, data.data(), &size);
    data.resize(size);
    out.emplace(type, std::move(data));
  }
  RegCloseKey(k);
  return out;
}

// The system's start-up settings switching the entry off (0x03) or on (0x02).
void setMark(BYTE first) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kApprovedKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  const BYTE mark[12] = {first, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x01};
  ASSERT_EQ(RegSetValueExW(k, L"Brivan", 0, REG_BINARY, mark, sizeof mark), ERROR_SUCCESS);
  RegCloseKey(k);
}

class Autostart : public ::testing::Test {
 protected:
  void SetUp() override { clean(); }
  void TearDown() override { clean(); }
  static void clean() {
    for (const std::wstring &key : {kRunKey, kApprovedKey}) {
      HKEY k = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
        RegDeleteValueW(k, L"Brivan");
        RegCloseKey(k);
      }
    }
  }
  win::Autostart entry{"Brivan", "C:\\Program Files\\Brivan\\brivan.exe", {"--minimized"}};
};

}  // namespace

TEST_F(Autostart, EnableIsEnabledDisableIsEnabled) {
  EXPECT_EQ(entry.isEnabled(), false);
  ASSERT_EQ(entry.enable(), std::nullopt);
  EXPECT_EQ(entry.isEnabled(), true);
  const auto written = value(kRunKey, L"Brivan");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->first, DWORD(REG_SZ));
  EXPECT_EQ(written->second, registryString(L"\"C:\\Program Files\\Brivan\\brivan.exe\" --minimized"));

  ASSERT_EQ(entry.enable(), std::nullopt) << "enabling twice is no error";
  EXPECT_EQ(value(kRunKey, L"Brivan"), written);

  ASSERT_EQ(entry.disable(), std::nullopt);
  EXPECT_EQ(entry.isEnabled(), false);
  EXPECT_FALSE(value(kRunKey, L"Brivan"));
  EXPECT_EQ(entry.disable(), std::nullopt) << "disabling an absent entry is no error";
}

// The user can switch the entry off in the system's start-up settings; enabling
// it here switches it on again.
TEST_F(Autostart, TheSystemsStartUpSettingsSwitchItOff) {
  ASSERT_EQ(entry.enable(), std::nullopt);
  setMark(0x03);
  EXPECT_EQ(entry.isEnabled(), false);
  setMark(0x02);
  EXPECT_EQ(entry.isEnabled(), true);
  setMark(0x03);
  ASSERT_EQ(entry.enable(), std::nullopt);
  EXPECT_EQ(entry.isEnabled(), true);
  EXPECT_FALSE(value(kApprovedKey, L"Brivan"));
  setMark(0x03);
  ASSERT_EQ(entry.disable(), std::nullopt);
  EXPECT_FALSE(value(kApprovedKey, L"Brivan"));
}

TEST(AutostartEntry, ThisProgramStartsMinimizedFromItsOwnPath) {
  const auto entry = win::autostartForThisProgram();
  ASSERT_TRUE(entry);
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
  std::string expected = "\"";
  expected += win::narrow(self);
  expected += "\" --minimized";
  EXPECT_EQ(entry->commandLine(), expected);
}

// Each argument comes back whole from the system's own command-line reader.
TEST(AutostartEntry, ArgumentsAreQuotedForTheCommandLine) {
  struct Case {
    const char *argument;
    const char *quoted;
  };
  const Case cases[] = {
      {"--minimized", "--minimized"},
      {"two words", "\"two words\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\plain\\dir\\", "C:\\plain\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(win::quoteArgument(c.argument), c.quoted) << c.argument;
    const std::wstring line = L"x.exe " + win::widen(win::quoteArgument(c.argument));
    int count = 0;
    LPWSTR *argv = CommandLineToArgvW(line.c_str(), &count);
    ASSERT_TRUE(argv);
    ASSERT_EQ(count, 2) << c.argument;
    EXPECT_EQ(win::narrow(argv[1]), c.argument);
    LocalFree(argv);
  }
}
