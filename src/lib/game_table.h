#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string_view>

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

#if defined(Q_OS_WIN)
inline constexpr BareNames kBareNamesHere = BareNames::AnyRow;
#else
inline constexpr BareNames kBareNamesHere = BareNames::NativeRowsOnly;
#endif

// The bare names (without ".exe") of the rows whose game ships a native Linux
// program of exactly that name.
extern const std::array<std::string_view, 7> native_game_programs;

// The row a process of this executable name belongs to: letter case ignored,
// the ".exe" ending optional on the process's side as `bare` allows; nullopt
// when it names no game.
std::optional<GameExecutable> matchGameExecutable(const QString &processName, BareNames bare = kBareNamesHere);

}  // namespace brivan
