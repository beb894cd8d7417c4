#include "src/platform/win/environment_win.h"
#include "src/platform/win/system_win.h"
#include "src/portable/launch_values.h"
#include "tests/host/win/win_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace win = brivan::platform::win;
using namespace brivan::win_test;

namespace {

std::optional<std::wstring> variable(const std::wstring &name) {
  wchar_t value[32768];
  SetLastError(ERROR_SUCCESS);
  const DWORD length = GetEnvironmentVariableW(name.c_str(), value, 32768);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return std::wstring(value, length);
}

}  // namespace

// The program's first step replaces what its parent gave it, whatever that was.
TEST(Environment, TheBrowserArgumentsReplaceWhatTheParentSet) {
  const std::wstring name = win::widen(brivan::kWebviewArgumentsVariable);
  struct Case {
    const char *name;
    const wchar_t *inherited;  // nullptr: the parent has no such variable
  };
  const Case cases[] = {
      {"another value", L"--disable-gpu --lang=tr"},
      {"an empty value", L""},
      {"no value", nullptr},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(SetEnvironmentVariableW(name.c_str(), c.inherited)) << c.name;
    ChildProcess child(quoted(probePath()) + L" environment");
    ASSERT_TRUE(child.started()) << c.name;
    EXPECT_EQ(child.wait(), 0u) << c.name;
    EXPECT_EQ(child.output(), "--application-name=Brivan --disable-features=msSmartScreenProtection") << c.name;
  }
  SetEnvironmentVariableW(name.c_str(), nullptr);
}

TEST(Environment, SetInThisProcess) {
  const std::wstring name = win::widen(brivan::kWebviewArgumentsVariable);
  ASSERT_TRUE(SetEnvironmentVariableW(name.c_str(), L"--other"));
  EXPECT_EQ(win::setWebviewArguments(), std::nullopt);
  EXPECT_EQ(variable(name), win::widen(brivan::kWebviewArguments));
  EXPECT_EQ(variable(name)->size(), 68u);
  EXPECT_EQ(name.size(), 37u);
  SetEnvironmentVariableW(name.c_str(), nullptr);
}
