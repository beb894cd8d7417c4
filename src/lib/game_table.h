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

// The row a process of this executable name belongs to: letter case ignored,
// the ".exe" ending optional on either side; nullopt when it names no game.
std::optional<GameExecutable> matchGameExecutable(const QString &processName);

}  // namespace brivan
