/*
 * Finds the first known game in a process list and reports it as JSON, or as null. Each name of a
 * process is tried against the game table before the next process is looked at, so list order
 * decides between several running games.
 */
#include "src/lib/game_detection.h"

#include "src/lib/game_table.h"

#include "src/lib/json_text.h"

namespace brivan {

QString DetectedGame::jsonText() const {
  return json::OrderedObject()
      .add(QStringLiteral("process_name"), processName)
      .add(QStringLiteral("game_name"), gameName)
      .text();
}

std::optional<DetectedGame> detectRunningGame(const std::vector<platform::ProcessEntry> &processes) {
  for (const platform::ProcessEntry &process : processes) {
    for (const QString &name : process.names) {
      if (const auto row = matchGameExecutable(name)) {
        // Reports the name as the process list spells it, not the table's lower-case form.
        return DetectedGame{name, QString::fromUtf8(row->gameName.data(), qsizetype(row->gameName.size()))};
      }
    }
  }
  return std::nullopt;
}

QString detect_running_games() {
  const auto game = detectRunningGame(platform::snapshot_processes());
  return game ? game->jsonText() : QStringLiteral("null");
}

}  // namespace brivan
