#pragma once
// The daily missions, achievements and in-match challenges. Class-wide.
//
// For now it only keeps the progress the match reports, in memory and per type, so the
// report can be read back; the mission lists, their goals, rewards and saved keys come
// with the missions themselves.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/shared/MissionType.h"

namespace sb {

class MissionManager {
 public:
  static void LoadData();
  static void CheckDailyMission();
  static void RandomInGameMission();
  static void AddMissionProgress(MissionType type, int64_t amount);
  static void SetMissionProgress(MissionType type, int64_t value);

  // What was reported for a type since the last Reset (0 when nothing).
  static int64_t ReportedProgress(MissionType type);
  // A report (type, amount, whether it was a Set).
  struct Report {
    MissionType type;
    int64_t amount;
    bool set;
  };
  // The latest reports, in order, at most kKeptReports of them.
  static constexpr std::size_t kKeptReports = 256;
  static const std::vector<Report>& Reports();
  static void Reset();

 private:
  static void Keep(Report report);
  static inline std::map<MissionType, int64_t> progress_;
  static inline std::vector<Report> reports_;
};

}  // namespace sb
