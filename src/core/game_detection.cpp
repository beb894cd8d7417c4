/*
 * Turns a process list into the JSON answer about a running game: findRunningGame does the
 * matching, detectRunningGame converts its UTF-8 result to Qt strings, and jsonText writes them in
 * a fixed key order.
 */
#include "src/core/game_detection.h"

#include "src/portable/game_table.h"

#include "src/core/json_text.h"

namespace brivan {

QString DetectedGame::jsonText() const {
  return json::OrderedObject()
      .add(QStringLiteral("process_name"), processName)
      .add(QStringLiteral("game_name"), gameName)
      .text();
}

std::optional<DetectedGame> detectRunningGame(const std::vector<platform::ProcessEntry> &processes) {
  const auto game = findRunningGame(processes);
  if (!game) return std::nullopt;
  // The name goes in with its length, so it needs no terminator.
  return DetectedGame{QString::fromStdString(game->processName),
                      QString::fromUtf8(game->gameName.data(), qsizetype(game->gameName.size()))};
}

QString detect_running_games() {
  const auto game = detectRunningGame(platform::snapshot_processes());
  return game ? game->jsonText() : QStringLiteral("null");
}

}  // namespace brivan
