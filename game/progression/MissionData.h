#pragma once
// The catalogue of goals, "MissionData": the achievements, the pool the daily missions
// are dealt from and the pool of the in-match challenges. Authored content.
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "game/progression/Mission.h"

namespace sb {

class MissionData : public eng::Asset {
 public:
  static constexpr const char* kListName = "MissionData";
  // Four a day are dealt, and goals of one kind and type share their progress.
  static constexpr int kTodayCount = 4;
  // The challenges of a match are these entries of the in-match pool, in this order.
  static constexpr int kChallengeEntries[4] = {0, 1, 4, 6};

  std::vector<MissionEntry> achievementPool;
  std::vector<MissionEntry> dailyMissionPool;
  std::vector<MissionEntry> inGameMissionPool;

  void Fields(eng::FieldVisitor& v) override;

  // The first asset of the list; throws eng::AssetError.
  static MissionData* Load();
  // What is wrong with the catalogue: too few entries, a repeated or unknown type, an
  // amount that is not above 0, a reward below 0. Empty when sound.
  std::vector<std::string> Faults() const;
};

}  // namespace sb
