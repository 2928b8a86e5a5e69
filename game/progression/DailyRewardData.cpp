/*
 * Loads the daily reward tiles and online bonus settings and checks that their values make sense.
 * Load throws when there is no usable asset, while Faults gathers problems as text; the content
 * check at the end turns both into one error list.
 */
#include "game/progression/DailyRewardData.h"

#include "engine/assets/Assets.h"
#include "game/shared/Singleton.h"

namespace sb {

void DailyRewardData::Fields(eng::FieldVisitor& v) {
  v("tiles", tiles);
  v("onlineBonusBaseCoins", onlineBonusBaseCoins);
  v("onlineBonusCoinsPerLevel", onlineBonusCoinsPerLevel);
  v("onlineBonusWaitSeconds", onlineBonusWaitSeconds);
}

// Uses only the first path of the list. It throws rather than return null, so callers need no null
// test.
DailyRewardData* DailyRewardData::Load() {
  std::vector<std::string> paths = eng::Assets::List(kListName);
  if (paths.empty()) throw eng::AssetError("assets.json", std::string("lists.") + kListName, "the list is empty or missing");
  auto* data = eng::Assets::Load<DailyRewardData>(paths.front());
  if (!data) throw eng::AssetError(paths.front(), "type", "not a DailyRewardData");
  return data;
}

DailyRewardData DailyRewardData::Default() {
  DailyRewardData d;
  // Only the tiles are set here; the online bonus fields keep their initial values.
  d.tiles = {{1, 200}, {2, 300}, {3, 500}, {4, 700}, {5, 1000}};
  return d;
}

std::vector<std::string> DailyRewardData::Faults() const {
  std::vector<std::string> faults;
  if (tiles.size() != kTileCount)
    faults.push_back("tiles: " + std::to_string(tiles.size()) + " tiles, the cycle needs " + std::to_string(kTileCount));
  // Runs over the tiles present, so a wrong count does not hide faults in single tiles.
  for (size_t i = 0; i < tiles.size(); ++i) {
    const std::string at = "tiles[" + std::to_string(i) + "]";
    if (tiles[i].earnAmount <= 0) faults.push_back(at + ".earnAmount: must be above 0");
    // Days must rise strictly but may skip: 1, 2, 2 is a fault at tiles[2], while 1, 3, 4 passes.
    if (i > 0 && !(tiles[i].day > tiles[i - 1].day)) faults.push_back(at + ".day: the days must rise tile by tile");
  }
  if (onlineBonusBaseCoins <= 0) faults.push_back("onlineBonusBaseCoins: must be above 0");
  if (onlineBonusCoinsPerLevel < 0) faults.push_back("onlineBonusCoinsPerLevel: must not be below 0");
  if (!(onlineBonusWaitSeconds > 0)) faults.push_back("onlineBonusWaitSeconds: must be above 0");
  return faults;
}

}  // namespace sb

using sb::DailyRewardData;
SB_ASSET(DailyRewardData)

ENG_CONTENT_CHECK("daily reward", []() {
  std::vector<eng::AssetError> out;
  try {
    DailyRewardData* data = DailyRewardData::Load();
    for (const std::string& f : data->Faults()) out.emplace_back(data->path, "", f);
  } catch (const eng::AssetError& e) {
    out.push_back(e);
  }
  return out;
})
