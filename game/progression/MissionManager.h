#pragma once
// The daily missions, achievements and in-match challenges. One per scene, made when
// first asked for.
//
// It holds the goals of each kind, deals them, and takes the game's progress reports by
// mission type: every report goes to every goal of that type in all three kinds. The
// goals' progress and claims live in the save data, so they survive restarts; the day
// the daily missions were dealt for comes from the scene's game clock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/progression/Mission.h"
#include "game/shared/MissionType.h"

namespace sb {

class MissionData;
class UserData;

class MissionManager : public eng::SceneSystem {
 public:
  static MissionManager& Of(eng::Scene& scene);
  explicit MissionManager(eng::Scene& scene) : scene_(&scene) {}

  // The catalogue; none until loaded.
  const MissionData* missionData = nullptr;
  std::vector<std::unique_ptr<Achievement>> achievements;
  std::vector<std::unique_ptr<DailyMission>> todayMissions;
  std::vector<std::unique_ptr<IngameMission>> inGameMissions;

  // Raised by CheckNotification: true when a daily mission or an achievement can be
  // collected now (the menu's dots).
  eng::Event<bool> onNotifyDailyMission;
  eng::Event<bool> onNotifyAchievement;
  // Today's missions were dealt or restored (the rows bind to the new ones).
  eng::Event<> OnDailyMissionsChange;

  // Loads the catalogue "MissionData" once (logged and left empty when it cannot be
  // read).
  void LoadData();
  // The same with a catalogue at hand (tests, other content).
  void SetData(const MissionData& data);
  // Deals today's missions on a new day (and counts the login), else restores them.
  void CheckDailyMission();
  // Deals four new daily missions now.
  void RandomDailyMission();
  // The four challenges of a new match, with no progress.
  void RandomInGameMission();
  void AddMissionProgress(MissionType type, int64_t amount);
  void SetMissionProgress(MissionType type, int64_t value);

  void CheckNotification();
  bool CanCollectDaily() const;
  bool CanCollectAchievement() const;
  // Collects a daily mission that can reward: pays it, and counts a completed daily
  // mission for the season pass. False when it could not be collected.
  bool CollectDaily(DailyMission& mission);
  bool CollectAchievement(Achievement& achievement);

  // The indices of today's missions in the pool, in order.
  const std::vector<int>& TodayIndices() const { return todayIndices_; }

  // What was reported for a type (0 when nothing), and every report in order.
  int64_t ReportedProgress(MissionType type);
  // A report (type, amount, whether it was a Set).
  struct Report {
    MissionType type;
    int64_t amount;
    bool set;
  };
  // The latest reports, in order, at most kKeptReports of them: a scene that lives through
  // many matches must not keep every one.
  static constexpr std::size_t kKeptReports = 256;
  const std::vector<Report>& Reports();

 private:
  void Keep(Report report);
  eng::Scene* scene_;
  std::vector<int> todayIndices_;
  std::optional<std::mt19937_64> dealRandom_;
  std::map<MissionType, int64_t> progress_;
  std::vector<Report> reports_;

  UserData& Save() const;
  void MakeToday(const std::vector<int>& indices, int level);
  // The stored indices, when there are four that the pool has.
  bool RestoreToday();
};

}  // namespace sb
