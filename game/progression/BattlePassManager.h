#pragma once
// The monthly season pass. One per scene, made when first asked for.
//
// Every calendar month is a season, numbered from February 2022 (season 1). Its missions
// open a week at a time (days 1 to 7 of the month are week 0, 8 to 14 week 1, and so
// on), pay points, and every 100 points are a pass level; each level has a free reward
// and two on the second track, which an upgrade bought with gems opens for the rest of
// the month. The season, the week and the open missions are worked out when the data is
// loaded (the match controller does it when the scene starts), by the scene's game
// clock. Progress and what was taken are kept in the save data under keys that name the
// season, so each month starts afresh; the points carry over.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/progression/BattlePassData.h"
#include "game/progression/BattlePassMissionType.h"

namespace sb {

class BattlePassManager : public eng::SceneSystem {
 public:
  static constexpr int kUpgradeGems = 600;
  static constexpr int kWeeks = 4;

  static BattlePassManager& Of(eng::Scene& scene);
  explicit BattlePassManager(eng::Scene& scene) : scene_(&scene) {}

  // The season as loaded: its number, first day and week, the missions of every week
  // (free first, then the second track) and the reward levels.
  int battlePassSeason = 0;
  std::chrono::year_month_day StartTime{};
  int currentWeek = 0;
  std::deque<BattlePassMission> missions;
  std::vector<BattlePassMission*> availableMissionList;
  std::deque<BattlePassRewardLevel> battlePassRewardsLevels;
  eng::Event<> OnUpgradePass;

  // Reads the asset and works the season out by today.
  void LoadData();
  // The same with the season's definition given (tests) and the day given.
  void LoadSeason(const BattlePassData& data, std::chrono::year_month_day today);
  bool loaded() const { return loaded_; }
  // Counts the loads: the missions and rewards of an earlier load are gone.
  int generation() const { return generation_; }

  // A season is a calendar month, and its pass is open on days 1 to 28 (the menu locks
  // its button from day 29 on), by the scene's game clock.
  bool IsAvailable() const;
  static bool IsAvailableOn(std::chrono::year_month_day day);
  // Season 1 is February 2022.
  static int SeasonOf(std::chrono::year_month_day day);
  // The week of the month: whole days since its first day, counted by the date (so a
  // change of the clocks in the night moves no boundary), divided by 7: 0 to 4.
  static int WeekOf(std::chrono::year_month_day day);
  // "1/3 - 7/3": the week's first and last day and month.
  std::string GetTimeSpanOfWeek(int weekOrder) const;

  // A report of the match or the daily missions: every open mission of that type.
  void AddMissionProgress(BattlePassMissionType type, int64_t amount);
  // Every reward of a level reached: the free ones, and with the upgrade the others.
  void TakeAllReward();
  bool IsUpgradePass() const;
  void UpgradePass();
  // The missions of a week and track, in their order.
  std::vector<BattlePassMission*> MissionsOf(int week);

  // What was reported for a type (0 when nothing), and every report in order.
  int64_t ReportedProgress(BattlePassMissionType type);
  struct Report {
    BattlePassMissionType type;
    int64_t amount;
  };
  const std::vector<Report>& Reports();

 private:
  eng::Scene* scene_;
  bool loaded_ = false;
  int generation_ = 0;
  std::map<BattlePassMissionType, int64_t> progress_;
  std::vector<Report> reports_;
};

}  // namespace sb
