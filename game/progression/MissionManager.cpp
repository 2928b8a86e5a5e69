#include "game/progression/MissionManager.h"

#include "engine/core/Log.h"

namespace sb {

MissionManager& MissionManager::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<MissionManager>()) return *m;
  return *scene.AddSystem<MissionManager>();
}

void MissionManager::LoadData() {}
void MissionManager::CheckDailyMission() {}
void MissionManager::RandomInGameMission() {}

void MissionManager::AddMissionProgress(MissionType type, int64_t amount) {
  progress_[type] += amount;
  Keep({type, amount, false});
}

void MissionManager::SetMissionProgress(MissionType type, int64_t value) {
  progress_[type] = value;
  Keep({type, value, true});
}

int64_t MissionManager::ReportedProgress(MissionType type) {
  auto it = progress_.find(type);
  return it == progress_.end() ? 0 : it->second;
}

const std::vector<MissionManager::Report>& MissionManager::Reports() { return reports_; }

void MissionManager::Keep(Report report) {
  // The last few are what anyone reads; a long run must not keep every one.
  if (reports_.size() >= kKeptReports) reports_.erase(reports_.begin(), reports_.begin() + kKeptReports / 2);
  reports_.push_back(report);
}

}  // namespace sb
