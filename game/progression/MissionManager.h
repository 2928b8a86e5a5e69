#pragma once
// The daily missions, achievements and in-match challenges. One per scene, made when
// first asked for.
//
// For now it only keeps the progress the match reports, in memory and per type, so the
// report can be read back; the mission lists, their goals, rewards and saved keys come
// with the missions themselves.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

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

  // What was reported for a type (0 when nothing).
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
  std::map<MissionType, int64_t> progress_;
  std::vector<Report> reports_;
};

}  // namespace sb
