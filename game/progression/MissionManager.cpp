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
  reports_.push_back({type, amount, false});
}

void MissionManager::SetMissionProgress(MissionType type, int64_t value) {
  progress_[type] = value;
  reports_.push_back({type, value, true});
}

// No goal is dealt yet, so none can be collected.
void MissionManager::CheckNotification() {
  onNotifyDailyMission.Invoke(false);
  onNotifyAchievement.Invoke(false);
}

int64_t MissionManager::ReportedProgress(MissionType type) {
  auto it = progress_.find(type);
  return it == progress_.end() ? 0 : it->second;
}

const std::vector<MissionManager::Report>& MissionManager::Reports() { return reports_; }

}  // namespace sb
