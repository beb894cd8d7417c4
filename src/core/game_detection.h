#pragma once

#include "src/portable/platform_process_list.h"

#include <QString>

#include <optional>
#include <vector>

namespace brivan {

// A known game found running.
struct DetectedGame {
  QString processName;  // as the process list gives it
  QString gameName;

  // {"process_name": ..., "game_name": ...}, keys in that order.
  [[nodiscard]] QString jsonText() const;
};

// The first process, in list order, one of whose names is a known game
// executable; nullopt when none is.
std::optional<DetectedGame> detectRunningGame(const std::vector<platform::ProcessEntry> &processes);

// The answer of `detect_running_games` for a fresh snapshot, as JSON text: a
// DetectedGame or null.
QString detect_running_games();

}  // namespace brivan
