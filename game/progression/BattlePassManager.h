#pragma once
// The monthly season pass. One per scene, made when first asked for.
//
// For now it only keeps the mission progress the match reports, in memory and per type;
// the season's missions, points, reward tracks and saved keys come with the pass itself.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "game/progression/BattlePassMissionType.h"

namespace sb {

class BattlePassManager : public eng::SceneSystem {
 public:
  static BattlePassManager& Of(eng::Scene& scene);

  void LoadData();
  void AddMissionProgress(BattlePassMissionType type, int64_t amount);

  int64_t ReportedProgress(BattlePassMissionType type);
  struct Report {
    BattlePassMissionType type;
    int64_t amount;
  };
  // The latest reports, in order, at most kKeptReports of them: a scene that lives through
  // many matches must not keep every one.
  static constexpr std::size_t kKeptReports = 256;
  const std::vector<Report>& Reports();

 private:
  void Keep(Report report);
  std::map<BattlePassMissionType, int64_t> progress_;
  std::vector<Report> reports_;
};

}  // namespace sb
