#include "game/progression/BattlePassManager.h"

namespace sb {

void BattlePassManager::LoadData() {}

void BattlePassManager::AddMissionProgress(BattlePassMissionType type, int64_t amount) {
  progress_[type] += amount;
  reports_.push_back({type, amount});
}

int64_t BattlePassManager::ReportedProgress(BattlePassMissionType type) {
  auto it = progress_.find(type);
  return it == progress_.end() ? 0 : it->second;
}

const std::vector<BattlePassManager::Report>& BattlePassManager::Reports() { return reports_; }

void BattlePassManager::Reset() {
  progress_.clear();
  reports_.clear();
}

}  // namespace sb
