#pragma once
// The daily missions, achievements and in-match challenges. One per scene, made when
// first asked for.
//
// For now it only keeps the progress the match reports, in memory and per type, so the
// report can be read back, and tells the menu that nothing can be collected; the mission
// lists, their goals, rewards and saved keys come with the missions themselves.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/shared/MissionType.h"

namespace sb {

class MissionManager : public eng::SceneSystem {
 public:
  static MissionManager& Of(eng::Scene& scene);

  void LoadData();
  void CheckDailyMission();
  void RandomInGameMission();
  void AddMissionProgress(MissionType type, int64_t amount);
  void SetMissionProgress(MissionType type, int64_t value);

  // Raised by CheckNotification: true when a daily mission or an achievement can be
  // collected now (the menu's dots).
  eng::Event<bool> onNotifyDailyMission;
  eng::Event<bool> onNotifyAchievement;
  void CheckNotification();

  // What was reported for a type (0 when nothing).
  int64_t ReportedProgress(MissionType type);
  // Every report, in order (type, amount, whether it was a Set).
  struct Report {
    MissionType type;
    int64_t amount;
    bool set;
  };
  const std::vector<Report>& Reports();

 private:
  std::map<MissionType, int64_t> progress_;
  std::vector<Report> reports_;
};

}  // namespace sb
