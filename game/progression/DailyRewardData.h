#pragma once
// The coins that bring a player back, "DailyReward": the five tiles of the daily
// reward's cycle in day order, and the online bonus (a base plus so much a level, after
// so many seconds of play). Authored content.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Fields.h"

namespace sb {

struct DailyRewardTile {
  float day = 1;  // the number shown, "Day 1"
  int64_t earnAmount = 0;

  void Fields(eng::FieldVisitor& v) {
    v("day", day);
    v("earnAmount", earnAmount);
  }
};

class DailyRewardData : public eng::Asset {
 public:
  static constexpr const char* kListName = "DailyReward";
  static constexpr size_t kTileCount = 5;  // the cycle is five days long

  std::vector<DailyRewardTile> tiles;
  int64_t onlineBonusBaseCoins = 1000;
  int64_t onlineBonusCoinsPerLevel = 100;
  float onlineBonusWaitSeconds = 300;

  void Fields(eng::FieldVisitor& v) override;

  // The first asset of the list; throws eng::AssetError.
  static DailyRewardData* Load();
  // The tiles the game plays without content (tests, a missing file).
  static DailyRewardData Default();
  // Not five tiles, days not rising, amounts not above 0, a wait not above 0.
  std::vector<std::string> Faults() const;
};

}  // namespace sb
