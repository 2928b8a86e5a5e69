#pragma once
// The monthly season pass. One per scene, made when first asked for.
//
// For now it tells whether the pass is open (from the game's calendar) and keeps the
// mission progress the match reports, in memory and per type; the season's missions,
// points, reward tracks and saved keys come with the pass itself.
#include <chrono>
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
  explicit BattlePassManager(eng::Scene& scene) : scene_(&scene) {}

  void LoadData();
  // A season is a calendar month, and its pass is open on days 1 to 28 (the menu locks
  // its button from day 29 on), by the scene's game clock.
  bool IsAvailable() const;
  static bool IsAvailableOn(std::chrono::year_month_day day);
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
  eng::Scene* scene_;
  std::map<BattlePassMissionType, int64_t> progress_;
  std::vector<Report> reports_;
};

}  // namespace sb
