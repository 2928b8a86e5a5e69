/*
 * Deals the goals, passes progress reports on to them and pays them out. A catalogue comes first,
 * through LoadData or SetData; then CheckDailyMission deals or restores the day's missions and
 * RandomInGameMission sets up a match. Reports arrive by mission type, go into an in-memory tally
 * and log, then to the matching goals, which write to the save data. Reports and collections end
 * in CheckNotification, which keeps the collectable signals current.
 */
#include "game/progression/MissionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/progression/BattlePassManager.h"
#include "game/progression/MissionData.h"
#include "game/shared/GameClock.h"

namespace sb {

MissionManager& MissionManager::Of(eng::Scene& scene) {
  if (auto* m = scene.GetSystem<MissionManager>()) return *m;
  return *scene.AddSystem<MissionManager>(scene);
}

UserData& MissionManager::Save() const { return UserData::Of(*scene_); }

// A failed load leaves missionData null, so a later call tries again.
void MissionManager::LoadData() {
  if (missionData) return;  // the screens may have asked for it first
  try {
    SetData(*MissionData::Load());
  } catch (const eng::AssetError& e) {
    eng::Log::Error(std::string("missions: no catalogue: ") + e.what());
  }
}

// Keeps a pointer, so the catalogue must outlive its use here. The old Achievement objects are
// destroyed; daily missions and challenges stay as they are until next dealt.
void MissionManager::SetData(const MissionData& data) {
  missionData = &data;
  achievements.clear();
  for (const MissionEntry& e : data.achievementPool) achievements.push_back(std::make_unique<Achievement>(Save(), e));
}

// ---- daily missions --------------------------------------------------------------------

void MissionManager::CheckDailyMission() {
  // Leaves before the day is stored, so a call made too early does not use up the day's deal or
  // its login.
  if (!missionData) return;
  const SaveValues::Day today = GameClock::Of(*scene_).Today();
  // Only a later day deals; with the clock set back, the stored missions are restored.
  if (today > SaveValues::GetDay(Save().Store(), SaveKeys::MissionDay)) {
    eng::Log::Info("Load new daily mission");
    SaveValues::SetDay(Save().Store(), SaveKeys::MissionDay, today);
    // Dealt before the login is counted: dealing zeroes the progress, and the report must reach
    // the new missions.
    RandomDailyMission();
    AddMissionProgress(MissionType::Login, 1);
  } else {
    eng::Log::Info("Reload daily mission");
    if (!RestoreToday()) {
      // Indices the pool does not have (a changed catalogue, a damaged store) would
      // point past its end: today's missions are dealt afresh instead.
      eng::Log::Warning("missions: the stored daily missions are not in the pool; dealing new ones");
      // No login is counted here, as this day is already stored.
      RandomDailyMission();
    }
  }
  CheckNotification();
}

bool MissionManager::RestoreToday() {
  // The default names five indices, and the resize below keeps the first four. Fewer than four
  // decoded indices fall back to 0 to 3.
  const std::string text = Save().Store().GetString(SaveKeys::SaveTodayMission, "0-1-2-3-4");
  std::vector<int> indices = SaveValues::DecodeIdList(text, '-', SaveKeys::SaveTodayMission);
  if (indices.size() < MissionData::kTodayCount) indices = {0, 1, 2, 3};
  indices.resize(MissionData::kTodayCount);
  const int poolSize = static_cast<int>(missionData->dailyMissionPool.size());
  for (int i : indices)
    if (i < 0 || i >= poolSize) return false;
  // Uses the level saved at the deal, so targets and rewards do not shift when the player levels
  // up during the day.
  MakeToday(indices, Save().Store().GetInt(SaveKeys::SaveLevelDailyMission, 0));
  return true;
}

// Indexes the pool unchecked, so callers pass valid indices. The previous DailyMission objects die
// here, and the event is raised once the new list is complete.
void MissionManager::MakeToday(const std::vector<int>& indices, int level) {
  todayIndices_ = indices;
  todayMissions.clear();
  for (int i : indices)
    todayMissions.push_back(
        std::make_unique<DailyMission>(Save(), missionData->dailyMissionPool[static_cast<size_t>(i)], level));
  OnDailyMissionsChange.Invoke();
}

void MissionManager::RandomDailyMission() {
  if (!missionData) return;
  std::vector<int> candidates;
  for (int i = 0; i < static_cast<int>(missionData->dailyMissionPool.size()); ++i) candidates.push_back(i);
  const int level = Save().CurrentLevel();
  // The deal has a generator of its own, started from the run's seed and the day, so
  // dealing a day's missions does not change the matches a seed plays.
  if (!dealRandom_) {
    const auto day = std::chrono::local_days(GameClock::Of(*scene_).Today()).time_since_epoch().count();
    // Seeded once per manager; a further deal continues the same sequence instead of repeating the
    // first.
    dealRandom_.emplace(eng::Random::CurrentSeed() * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(day));
  }
  std::vector<int> chosen;
  for (int i = 0; i < MissionData::kTodayCount && !candidates.empty(); ++i) {
    // Draws without replacement. From 0 to 5, at = 2 picks index 2 and leaves 0, 1, 3, 4, 5, so at
    // = 2 again picks index 3.
    const int at = static_cast<int>((*dealRandom_)() % candidates.size());
    chosen.push_back(candidates[static_cast<size_t>(at)]);
    candidates.erase(candidates.begin() + at);
  }
  MakeToday(chosen, level);
  // Progress and claims are stored by type, so a type dealt before would otherwise start with its
  // old count or already taken.
  for (auto& m : todayMissions) {
    m->SetProgress(0);
    m->SetIsTook(false);
  }
  Save().Store().SetString(SaveKeys::SaveTodayMission, SaveValues::EncodeIdList(chosen, '-'));
  Save().Store().SetInt(SaveKeys::SaveLevelDailyMission, level);
}

// ---- challenges ------------------------------------------------------------------------

void MissionManager::RandomInGameMission() {
  // Cleared before the catalogue check, so the last match's challenges never linger.
  inGameMissions.clear();
  if (!missionData) return;
  const int level = Save().CurrentLevel();
  for (int entry : MissionData::kChallengeEntries) {
    // An entry beyond a short pool is skipped, which leaves fewer challenges.
    if (entry >= static_cast<int>(missionData->inGameMissionPool.size())) continue;
    auto m = std::make_unique<IngameMission>(Save(), missionData->inGameMissionPool[static_cast<size_t>(entry)], level);
    // The key is the same in every match, so the previous match's count must be wiped.
    m->SetProgress(0);
    inGameMissions.push_back(std::move(m));
  }
}

// ---- progress --------------------------------------------------------------------------

void MissionManager::AddMissionProgress(MissionType type, int64_t amount) {
  progress_[type] += amount;
  Keep({type, amount, false});
  for (auto& a : achievements)
    if (a->type == type) a->UpdateMissionProgress(amount);
  for (auto& m : todayMissions)
    if (m->type == type) m->UpdateMissionProgress(amount);
  for (auto& c : inGameMissions)
    if (c->type == type) c->UpdateMissionProgress(amount);
  CheckNotification();
}

// Overwrites instead of adding, and that includes the running total of achievements.
void MissionManager::SetMissionProgress(MissionType type, int64_t value) {
  progress_[type] = value;
  Keep({type, value, true});
  for (auto& a : achievements)
    if (a->type == type) a->SetMissionProgress(value);
  for (auto& m : todayMissions)
    if (m->type == type) m->SetMissionProgress(value);
  for (auto& c : inGameMissions)
    if (c->type == type) c->SetMissionProgress(value);
  CheckNotification();
}

bool MissionManager::CanCollectDaily() const {
  return std::any_of(todayMissions.begin(), todayMissions.end(), [](auto& m) { return m->CanReward() && !m->IsTook(); });
}

// Achievements have no claimed flag: paying raises the target instead. With base 10 and progress
// 30, steps 0 and 1 (targets 10 and 24) can both be collected, then 43 is needed.
bool MissionManager::CanCollectAchievement() const {
  return std::any_of(achievements.begin(), achievements.end(), [](auto& a) { return a->CanReward(); });
}

// Raises both events on each call, whether or not the answer changed.
void MissionManager::CheckNotification() {
  onNotifyDailyMission.Invoke(CanCollectDaily());
  onNotifyAchievement.Invoke(CanCollectAchievement());
}

bool MissionManager::CollectDaily(DailyMission& mission) {
  if (!mission.CanReward() || mission.IsTook()) return false;
  mission.TakeReward();
  eng::Log::Info("missions: daily mission " + std::string(MissionTypeName(mission.type)) + " collected");
  BattlePassManager::Of(*scene_).AddMissionProgress(BattlePassMissionType::CompleteDailyMission, 1);
  CheckNotification();
  return true;
}

bool MissionManager::CollectAchievement(Achievement& achievement) {
  if (!achievement.CanReward()) return false;
  // Read before TakeReward raises the step; afterwards it would give the next step's reward.
  const int64_t reward = achievement.GetReward();
  achievement.TakeReward();
  eng::Log::Info("missions: achievement " + std::string(MissionTypeName(achievement.type)) + " collected (" +
                 std::to_string(reward) + (achievement.currency == CurrencyType::Gem ? " gems" : " coins") + "), step " +
                 std::to_string(achievement.Step()) + " next");
  CheckNotification();
  return true;
}

// Covers this manager's lifetime only, not the save data; after a Set it starts again from the
// value set.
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
