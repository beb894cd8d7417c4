#include "src/platform/win/system_win.h"
#include "src/portable/game_table.h"
#include "src/portable/platform_process_list.h"
#include "tests/host/win/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace win = brivan::platform::win;
using brivan::platform::ProcessEntry;
using namespace brivan::win_test;

namespace {

std::optional<ProcessEntry> listed(DWORD pid) {
  for (ProcessEntry &p : brivan::platform::snapshot_processes()) {
    if (p.pid == pid) return p;
  }
  return std::nullopt;
}

}  // namespace

TEST(ProcessList, AscendingProcessIdsWithThisProgramInIt) {
  const auto processes = brivan::platform::snapshot_processes();
  ASSERT_FALSE(processes.empty());
  EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                             [](const ProcessEntry &a, const ProcessEntry &b) { return a.pid < b.pid; }));
  const auto self = listed(GetCurrentProcessId());
  ASSERT_TRUE(self);
  EXPECT_EQ(self->names.front(), "process_list_win_test.exe");
}

// The probe copied to a file name and started, as a game would run.
TEST(ProcessList, AProgramNamedLikeAGameIsFound) {
  struct Case {
    const wchar_t *file;
    const char *game;  // nullptr: not a game
  };
  const Case cases[] = {
      {L"valorant.exe", "Valorant"},   {L"LeagueClient.exe", "League of Legends"},
      {L"Diablo IV.exe", "Diablo IV"}, {L"notagame.exe", nullptr},
      {L"mycs2.exe", nullptr},
  };
  for (const Case &c : cases) {
    TempDir dir(L"games");
    const std::wstring exe = dir.path() + L"\\" + c.file;
    ASSERT_TRUE(CopyFileW(probePath().c_str(), exe.c_str(), FALSE));
    ChildProcess game(quoted(exe) + L" wait");
    ASSERT_TRUE(game.started());
    std::optional<ProcessEntry> entry;
    ASSERT_TRUE(waitFor([&] { return (entry = listed(game.pid())).has_value(); }));
    const std::string name = win::narrow(c.file);
    EXPECT_EQ(entry->names.front(), name);

    const auto running = brivan::findRunningGame(brivan::platform::snapshot_processes());
    if (!c.game) {
      EXPECT_FALSE(running) << name << " found as " << running->processName;
      continue;
    }
    ASSERT_TRUE(running) << name;
    EXPECT_EQ(running->processName, name);
    EXPECT_EQ(running->gameName, c.game);
  }
}

// Every program here carries the ".exe" ending, so a bare name can only be a
// game's own: on Windows every row's bare name counts.
TEST(ProcessList, BareNamesMatchEveryRow) {
  EXPECT_EQ(brivan::kBareNamesHere, brivan::BareNames::AnyRow);
  const auto ark = brivan::matchGameExecutable("ark");
  ASSERT_TRUE(ark);
  EXPECT_EQ(ark->gameName, "ARK: Survival Evolved");
  const auto running = brivan::findRunningGame({{4, {"explorer.exe"}}, {8, {"Ark"}}});
  ASSERT_TRUE(running);
  EXPECT_EQ(running->processName, "Ark");
}
