#include "src/core/game_detection.h"
#include "src/portable/game_table.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

using namespace brivan;
namespace fs = std::filesystem;

TEST(GameTable, NinetyNineExecutablesOfEightyNineGames) {
  std::set<std::string_view> executables, names;
  for (const GameExecutable &row : game_executables) {
    EXPECT_TRUE(row.executable.size() > 4 && row.executable.substr(row.executable.size() - 4) == ".exe")
        << row.executable;
    EXPECT_EQ(QString::fromUtf8(row.executable.data(), qsizetype(row.executable.size())).toLower().toStdString(),
              std::string(row.executable));
    executables.insert(row.executable);
    names.insert(row.gameName);
  }
  EXPECT_EQ(executables.size(), 99u);
  EXPECT_EQ(names.size(), 89u);
  EXPECT_EQ(game_executables.front().executable, "leagueclient.exe");
  EXPECT_EQ(game_executables[25].gameName, "Rust");
  EXPECT_EQ(game_executables.back().gameName, "Hollow Knight");
}

// Where every program carries the ending, any bare name may be its game's.
TEST(GameTable, MatchingIgnoresCaseAndTheExeEnding) {
  struct Case {
    const char *process;
    const char *game;  // nullptr: no match
  };
  const Case cases[] = {
      {"LeagueClient.exe", "League of Legends"},
      {"LEAGUECLIENT.EXE", "League of Legends"},
      {"cs2", "Counter-Strike 2"},
      {"CS2.Exe", "Counter-Strike 2"},
      {"javaw.exe", "Minecraft"},
      {"Diablo IV.exe", "Diablo IV"},
      {"diablo iv", "Diablo IV"},
      {"Baldur's Gate 3.exe", nullptr},
      {"bg3", "Baldur's Gate 3"},
      {"warframe.x64.exe", "Warframe"},
      {"warframe.x64", "Warframe"},
      {"RustClient.exe", "Rust"},
      {"cs2.exe.bak", nullptr},
      {"mycs2.exe", nullptr},
      {"cs2 .exe", nullptr},
      {"cs2.exe ", nullptr},
      {".exe", nullptr},
      {"", nullptr},
      {"sleep", nullptr},
      // The full lower-case mapping: the Kelvin sign is a k, a dotted capital
      // I is no i, and text that is not UTF-8 names no game.
      {"Hollow\xE2\x84\xAAnight.exe", "Hollow Knight"},
      {"AR\xE2\x84\xAA", "ARK: Survival Evolved"},
      {"C\xC4\xB0V6.exe", nullptr},
      {"cs2\xFF.exe", nullptr},
  };
  for (const Case &c : cases) {
    const auto row = matchGameExecutable(c.process, BareNames::AnyRow);
    if (!c.game) {
      EXPECT_FALSE(row) << c.process;
    } else {
      ASSERT_TRUE(row) << c.process;
      EXPECT_EQ(row->gameName, c.game) << c.process;
    }
  }
}

// Elsewhere a bare name is a native program: only the games' own native
// programs count, while every ".exe" name still does.
TEST(GameTable, NativeProgramsAreNoGamesUnlessTheTableNamesThem) {
  struct Case {
    const char *process;
    const char *game;  // nullptr: no match
  };
  const Case cases[] = {
      {"ark", nullptr},  // the archive manager
      {"Ark", nullptr},
      {"squad", nullptr},
      {"grounded", nullptr},
      {"celeste", nullptr},
      {"diablo iv", nullptr},
      {"ark.exe", "ARK: Survival Evolved"},
      {"ARK.exe", "ARK: Survival Evolved"},
      {"cs2", "Counter-Strike 2"},
      {"dota2", "Dota 2"},
      {"factorio", "Factorio"},
      {"stellaris", "Stellaris"},
      {"eu4", "Europa Universalis IV"},
      {"hoi4", "Hearts of Iron IV"},
      {"ck3", "Crusader Kings III"},
      {"Diablo IV.exe", "Diablo IV"},
  };
  for (const Case &c : cases) {
    const auto row = matchGameExecutable(c.process, BareNames::NativeRowsOnly);
    if (!c.game) {
      EXPECT_FALSE(row) << c.process;
    } else {
      ASSERT_TRUE(row) << c.process;
      EXPECT_EQ(row->gameName, c.game) << c.process;
    }
  }
  // Every native program is a row of the table.
  for (const std::string_view name : native_game_programs) {
    EXPECT_TRUE(matchGameExecutable(std::string(name) + ".exe", BareNames::NativeRowsOnly)) << name;
  }
#if !defined(_WIN32)
  EXPECT_FALSE(matchGameExecutable("ark"));
  EXPECT_FALSE(detectRunningGame({{1, {"ark"}}, {2, {"bash"}}}));
#endif
}

TEST(GameDetection, FirstMatchingProcessInListOrder) {
  using platform::ProcessEntry;
  EXPECT_FALSE(detectRunningGame({}));
  EXPECT_FALSE(detectRunningGame({{1, {"bash"}}, {2, {"mycs2.exe"}}}));
  const auto two = detectRunningGame({{1, {"bash"}}, {5, {"Dota2.exe"}}, {9, {"cs2"}}});
  ASSERT_TRUE(two);
  EXPECT_EQ(two->processName, QStringLiteral("Dota2.exe"));
  EXPECT_EQ(two->gameName, QStringLiteral("Dota 2"));
  // A later name of the same process counts too, and is the one reported.
  const auto wine = detectRunningGame({{3, {"wine64-preloader", "Hades II.exe"}}});
  ASSERT_FALSE(wine);
  const auto hades = detectRunningGame({{3, {"wine64-preloader", "HadesII.exe"}}});
  ASSERT_TRUE(hades);
  EXPECT_EQ(hades->processName, QStringLiteral("HadesII.exe"));
  // Keys in the record's own order, compared as text.
  EXPECT_EQ(hades->jsonText(), QStringLiteral(R"({"process_name":"HadesII.exe","game_name":"Hades II"})"));
}

TEST(ProcessList, BaseNameSplitsOnBothSlashes) {
  struct Case {
    const char *path, *name;
  };
  const Case cases[] = {{"/usr/bin/sleep", "sleep"},
                        {"C:\\Games\\Diablo IV\\Diablo IV.exe", "Diablo IV.exe"},
                        {"Z:/games\\cs2.exe", "cs2.exe"},
                        {"cs2", "cs2"},
                        {"dir/", ""}};
  for (const Case &c : cases) {
    EXPECT_EQ(platform::executableBaseName(c.path), c.name);
  }
}

namespace {

std::string joined(const std::vector<std::string> &names) {
  std::string out;
  for (const std::string &name : names) out += (out.empty() ? "" : "|") + name;
  return out;
}

// Real processes under chosen names: copies of sleep(1) for executable names,
// and sleep(1) itself with a chosen argv[0] for names from a compatibility layer.
class Processes {
 public:
  Processes() {
    char pattern[] = "/tmp/brivan-games-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~Processes() {
    for (pid_t pid : pids_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir_);
  }

  // Runs a copy of sleep named `file`, its argv[0] being `argv0` (the copy's path when empty).
  pid_t start(const std::string &file, std::string argv0 = {}) {
    std::string exe = "/bin/sleep";
    if (!file.empty()) {
      exe = (dir_ / file).string();
      fs::copy_file("/bin/sleep", exe, fs::copy_options::overwrite_existing);
      fs::permissions(exe, fs::perms::owner_all);
    }
    if (argv0.empty()) argv0 = exe;
    const pid_t pid = fork();
    if (pid == 0) {
      char *argv[] = {argv0.data(), const_cast<char *>("600"), nullptr};
      execv(exe.c_str(), argv);
      _exit(127);
    }
    pids_.push_back(pid);
    return pid;
  }

  // This test's processes in the snapshot, once each has replaced its image (and,
  // when `argv0` is given, once its new arguments are readable: the kernel shows the
  // new executable a moment before them).
  std::vector<platform::ProcessEntry> snapshot(const std::vector<pid_t> &wanted, const std::string &argv0 = {}) {
    // Some 30 s of tries: a guard against a hang, far beyond an exec on a loaded machine.
    for (int attempt = 0; attempt < 3000; ++attempt) {
      std::vector<platform::ProcessEntry> ours;
      for (platform::ProcessEntry &p : platform::snapshot_processes()) {
        for (pid_t pid : wanted) {
          if (p.pid == pid && !p.names.empty() && p.names.front() != "game_detection_test" &&
              (argv0.empty() ||
               std::find(p.names.begin(), p.names.end(), platform::executableBaseName(argv0)) != p.names.end())) {
            ours.push_back(p);
          }
        }
      }
      if (ours.size() == wanted.size()) return ours;
      usleep(10000);
    }
    return {};
  }

 private:
  fs::path dir_;
  std::vector<pid_t> pids_;
};

}  // namespace

TEST(GameDetection, RealProcesses) {
  struct Case {
    const char *file;   // executable file name ("" runs /bin/sleep itself)
    const char *argv0;  // "" keeps the executable's path
    const char *processName;
    const char *gameName;  // nullptr: not a game
  };
  const Case cases[] = {
      {"LeagueClient.exe", "", "LeagueClient.exe", "League of Legends"},
      {"cs2", "", "cs2", "Counter-Strike 2"},
      {"Diablo IV.exe", "", "Diablo IV.exe", "Diablo IV"},
      {"FortniteClient-Win64-Shipping_BE.exe", "", "FortniteClient-Win64-Shipping_BE.exe", "Fortnite"},
      {"cs2.exe.bak", "", nullptr, nullptr},
      {"mycs2.exe", "", nullptr, nullptr},
      // A game through a compatibility layer: the loader is the executable,
      // argv[0] keeps the Windows path.
      {"", "C:\\Program Files\\Stardew Valley\\Stardew Valley.exe", "Stardew Valley.exe", "Stardew Valley"},
      {"", "Z:\\games/eldenring.exe", "eldenring.exe", "Elden Ring"},
  };
  for (const Case &c : cases) {
    Processes processes;
    const pid_t pid = processes.start(c.file, c.argv0);
    const auto listed = processes.snapshot({pid}, c.argv0);
    ASSERT_EQ(listed.size(), 1u) << c.file << c.argv0;
    const auto game = detectRunningGame(listed);
    if (!c.gameName) {
      EXPECT_FALSE(game) << c.file << " listed as " << joined(listed[0].names);
      continue;
    }
    ASSERT_TRUE(game) << c.file << c.argv0 << " listed as " << joined(listed[0].names);
    EXPECT_EQ(game->processName.toStdString(), c.processName);
    EXPECT_EQ(game->gameName.toStdString(), c.gameName);
  }
}

TEST(GameDetection, SeveralGamesGiveTheLowestProcessId) {
  Processes processes;
  const pid_t first = processes.start("Terraria.exe");
  const pid_t second = processes.start("noita.exe");
  const auto listed = processes.snapshot({first, second});
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_LT(listed[0].pid, listed[1].pid);
  const auto game = detectRunningGame(listed);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->gameName, first < second ? QStringLiteral("Terraria") : QStringLiteral("Noita"));
  // And the whole-system answer names a game of the table (ours, unless the
  // machine happens to run another).
  const QJsonValue answer = QJsonDocument::fromJson(detect_running_games().toUtf8()).object();
  ASSERT_FALSE(answer.toObject().isEmpty());
  EXPECT_TRUE(matchGameExecutable(answer.toObject().value("process_name").toString().toStdString()));
}
