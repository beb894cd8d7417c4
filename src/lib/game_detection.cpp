#include "src/lib/game_detection.h"

#include "src/lib/game_table.h"

#include <QJsonObject>

namespace brivan {

QJsonValue DetectedGame::toJson() const {
  return QJsonObject{{QStringLiteral("process_name"), processName}, {QStringLiteral("game_name"), gameName}};
}

std::optional<DetectedGame> detectRunningGame(const std::vector<platform::ProcessEntry> &processes) {
  for (const platform::ProcessEntry &process : processes) {
    for (const QString &name : process.names) {
      if (const auto row = matchGameExecutable(name)) {
        return DetectedGame{name, QString::fromUtf8(row->gameName.data(), qsizetype(row->gameName.size()))};
      }
    }
  }
  return std::nullopt;
}

QJsonValue detect_running_games() {
  const auto game = detectRunningGame(platform::snapshot_processes());
  return game ? game->toJson() : QJsonValue(QJsonValue::Null);
}

}  // namespace brivan
