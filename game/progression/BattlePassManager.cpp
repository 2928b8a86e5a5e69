#include "game/progression/BattlePassManager.h"

#include "game/shared/GameClock.h"

namespace sb {

BattlePassManager& BattlePassManager::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<BattlePassManager>()) return *m;
  return *scene.AddSystem<BattlePassManager>(scene);
}

void BattlePassManager::LoadData() {}

bool BattlePassManager::IsAvailable() const { return IsAvailableOn(GameClock::Of(*scene_).Today()); }

// Fewer than 28 whole days since midnight on the first of the month.
bool BattlePassManager::IsAvailableOn(std::chrono::year_month_day day) {
  return day.ok() && static_cast<unsigned>(day.day()) <= 28;
}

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
