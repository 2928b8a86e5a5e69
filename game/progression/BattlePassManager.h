#pragma once
// The monthly season pass. Class-wide.
//
// For now it only keeps the mission progress the match reports, in memory and per type;
// the season's missions, points, reward tracks and saved keys come with the pass itself.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/progression/BattlePassMissionType.h"

namespace sb {

class BattlePassManager {
 public:
  static void LoadData();
  static void AddMissionProgress(BattlePassMissionType type, int64_t amount);

  static int64_t ReportedProgress(BattlePassMissionType type);
  struct Report {
    BattlePassMissionType type;
    int64_t amount;
  };
  // The latest reports, at most kKeptReports of them.
  static constexpr std::size_t kKeptReports = 256;
  static const std::vector<Report>& Reports();
  static void Reset();

 private:
  static void Keep(Report report);
  static inline std::map<BattlePassMissionType, int64_t> progress_;
  static inline std::vector<Report> reports_;
};

}  // namespace sb
