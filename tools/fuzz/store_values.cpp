// The values in the store, as any of the game's readers meets them: the input as the
// text of every string key and, read as numbers, of every integer and float key. The
// text codecs must also read back what they write.
#include <cstring>

#include "FuzzKit.h"
#include "StoreKit.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"

namespace SaveKeys = sb::SaveKeys;
namespace SaveValues = sb::SaveValues;

namespace {

void Codecs(std::string_view text) {
  for (char separator : {SaveValues::kOutfitListSeparator, SaveValues::kShuffleBagSeparator}) {
    std::vector<int> ids = SaveValues::DecodeIdList(text, separator);
    fuzzkit::Check(SaveValues::DecodeIdList(SaveValues::EncodeIdList(ids, separator), separator) == ids,
                   "an id list reads back");
  }
  if (auto day = SaveValues::DecodeDay(text))
    fuzzkit::Check(SaveValues::DecodeDay(SaveValues::EncodeDay(*day)) == day, "a day reads back");
  if (auto moment = SaveValues::DecodeMoment(text)) {
    auto again = SaveValues::DecodeMoment(SaveValues::EncodeMoment(*moment));
    fuzzkit::Check(again.has_value(), "a moment written reads back");
  }
  SaveValues::ParseInt64(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  static fuzzkit::SmallCatalogue catalogue;
  static eng::Storage store;
  static sb::UserData& user = []() -> sb::UserData& {
    store.Open(fuzzkit::Scratch() / "store");
    static sb::UserData u(store);
    u.SetCatalogue(&catalogue);
    return u;
  }();
  std::string_view text = fuzzkit::Text(data, size);
  Codecs(text);

  store.DeleteAll();
  int asInt = 0;
  float asFloat = 0;
  std::memcpy(&asInt, data, std::min(size, sizeof asInt));
  std::memcpy(&asFloat, data, std::min(size, sizeof asFloat));
  for (std::string_view key :
       {SaveKeys::Coin, SaveKeys::Gem, SaveKeys::UnlockedHats, SaveKeys::UnlockedCoats, SaveKeys::UnlockedGloves,
        SaveKeys::UnlockedShoes, SaveKeys::EasyMapLeft, SaveKeys::MapLeft, SaveKeys::StyleLeft,
        SaveKeys::BattlePassUpgradeDateTime, SaveKeys::MissionDay, SaveKeys::DailyRewardDay,
        SaveKeys::DayResetWatchVideoCoin, SaveKeys::LastTimeOnlineReward})
    store.SetString(key, text);
  for (std::string_view key : {SaveKeys::CurrentLevel, SaveKeys::EquippingWeaponID, SaveKeys::EquippingHatID,
                               SaveKeys::EquippingShoesID, SaveKeys::BattlePassPoint, SaveKeys::ShowDamage})
    store.SetInt(key, asInt);
  for (std::string_view key : {SaveKeys::Sound, SaveKeys::Music, SaveKeys::CameraFOV}) store.SetFloat(key, asFloat);
  fuzzkit::ReadEverySaveValue(user);
  // Each unreadable text is warned about once; forget them, or a long run keeps them all.
  SaveValues::ResetWarnings();
  return 0;
}
