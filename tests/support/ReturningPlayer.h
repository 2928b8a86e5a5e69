#pragma once
// The data directory of a player who has had the first run's tutorial: the game starts
// at the menu (and the daily reward), as it does for every run after the first.
#include <filesystem>

#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"

namespace sbtest {

inline bool MarkTutorialPlayed(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  eng::Storage store;
  if (!store.Open(dataDir)) return false;
  sb::SaveValues::SetFlag(store, sb::SaveKeys::IsPlayTutorial, true);
  return true;
}

}  // namespace sbtest
