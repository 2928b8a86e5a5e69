#include "game/progression/BattlePassManager.h"

namespace sb {

BattlePassManager& BattlePassManager::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<BattlePassManager>()) return *m;
  return *scene.AddSystem<BattlePassManager>();
}

void BattlePassManager::LoadData() {}

void BattlePassManager::AddMissionProgress(BattlePassMissionType type, int64_t amount) {
  progress_[type] += amount;
  Keep({type, amount});
}

int64_t BattlePassManager::ReportedProgress(BattlePassMissionType type) {
  auto it = progress_.find(type);
  return it == progress_.end() ? 0 : it->second;
}

const std::vector<BattlePassManager::Report>& BattlePassManager::Reports() { return reports_; }

void BattlePassManager::Keep(Report report) {
  // The last few are what anyone reads; a long run must not keep every one.
  if (reports_.size() >= kKeptReports) reports_.erase(reports_.begin(), reports_.begin() + kKeptReports / 2);
  reports_.push_back(report);
}

}  // namespace sb
