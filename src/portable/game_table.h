#pragma once

#include "src/portable/platform_process_list.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivan {

// One known game executable: its file name (lower case, ending in ".exe") and
// the game's display name.
struct GameExecutable {
  std::string_view executable;
  std::string_view gameName;
};

inline constexpr std::size_t kGameExecutableCount = 99;

// The host's own table of game executables, in its fixed order.
extern const std::array<GameExecutable, kGameExecutableCount> game_executables;

// Which rows a process name without the ".exe" ending may match.
enum class BareNames {
  // Every row: where programs always carry the ending, a bare name can only be
  // a game's own (Windows).
  AnyRow,
  // Only rows whose bare name is the game's own native program on this system
  // (`native_game_programs`): elsewhere a bare name is a native program, and
  // "ark" is the desktop's archive manager, not a game.
  NativeRowsOnly,
};

#if defined(_WIN32)
inline constexpr BareNames kBareNamesHere = BareNames::AnyRow;
#else
inline constexpr BareNames kBareNamesHere = BareNames::NativeRowsOnly;
#endif

// The bare names (without ".exe") of the rows whose game ships a native Linux
// program of exactly that name.
extern const std::array<std::string_view, 7> native_game_programs;

// The row a process of this executable name (UTF-8) belongs to: letter case
// ignored, the ".exe" ending optional on the process's side as `bare` allows;
// nullopt when it names no game.
std::optional<GameExecutable> matchGameExecutable(std::string_view processName, BareNames bare = kBareNamesHere);

// A known game found running: the process's name as the list gives it, and the
// game's display name.
struct RunningGame {
  std::string processName;
  std::string_view gameName;
};

// The first process, in list order, one of whose names is a known game
// executable (the first such name of that process); nullopt when none is.
std::optional<RunningGame> findRunningGame(const std::vector<platform::ProcessEntry> &processes,
                                           BareNames bare = kBareNamesHere);

}  // namespace brivan
