/*
 * Supplies a small fixed catalogue and one pass of calls over the save data, for a store that may
 * hold anything. The caller must have set the catalogue on the user first, since the map checks
 * expect its ids. Where a result is dropped, getting through the call without a crash is the test.
 */
#include "StoreKit.h"

#include "FuzzKit.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"

namespace fuzzkit {

using sb::UserData;
namespace SaveKeys = sb::SaveKeys;
namespace SaveValues = sb::SaveValues;

std::optional<sb::CatalogueWeapon> SmallCatalogue::GetWeapon(int weaponId) const {
  using P = sb::WeaponParameterType;
  // The ids must match WeaponPoolIds: 0, 1 and 5, with a gap, so that a stored 2 to 4 names no
  // weapon.
  if (weaponId == 0) return sb::CatalogueWeapon{0, sb::ItemOrigin::Shop, {P::Damage, P::Ammo}, nullptr};
  if (weaponId == 1) return sb::CatalogueWeapon{1, sb::ItemOrigin::Included, {P::Damage}, nullptr};
  if (weaponId == 5) return sb::CatalogueWeapon{5, sb::ItemOrigin::Shop, {P::Accurate, P::Damage}, nullptr};
  return std::nullopt;
}

std::optional<sb::ItemOrigin> SmallCatalogue::GetEquipmentOrigin(sb::EquipmentType type, int id) const {
  // Each of the four types has ids 0 to 9, of which 9 is included and the rest come from the shop.
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3 || id < 0 || id > 9) return std::nullopt;
  return id == 9 ? sb::ItemOrigin::Included : sb::ItemOrigin::Shop;
}

void ReadEverySaveValue(UserData& user) {
  user.Coin();
  user.Gem();
  user.EarnCurrency({sb::CurrencyType::Coin, 1000});
  user.CheckCoinAndSpent(500);
  // No balance can exceed this price, so it tries the comparison at the very edge of the range.
  user.CheckGemAndSpent(INT64_MAX);
  user.CurrentLevel();
  user.EquippingWeaponID();
  for (int t = 0; t < 4; ++t) {
    auto type = static_cast<sb::EquipmentType>(t);
    user.GetUnlockedEquipmentsId(type);
    user.EquippingEquipmentID(type);
    user.IsHasEquipment(type, 3);
  }
  user.UnlockEquipment(sb::EquipmentType::Hat, 4);
  Check(user.IsHasEquipment(sb::EquipmentType::Hat, 4), "an unlocked hat is owned");
  // Three rounds match the three maps of the pool; whatever remainder the store held, a stored id
  // such as 3 must not come out.
  for (int i = 0; i < 3; ++i) {
    Check(user.GetRandomMapId() >= 10, "a map is dealt from the catalogue");
    Check(user.GetRandomEasyMapId() == 20, "the easy map is dealt");
    int style = user.GetRandomMapStyleId();
    Check(style >= 0 && style < UserData::StyleCount, "a style is dealt");
  }
  int points = user.BattlePassPoint();
  Check(points >= 0 && points <= UserData::kMaxBattlePassPoint, "season-pass points read clamped");
  int level = user.BattlePassLevel();
  Check(level >= 0 && level <= UserData::kMaxBattlePassLevel, "the season-pass level reads clamped");
  user.BattlePassUpgradeDateTime();
  user.ShowDamage();
  user.Vibration();
  for (std::string_view key : {SaveKeys::MissionDay, SaveKeys::DailyRewardDay, SaveKeys::DayResetWatchVideoCoin})
    SaveValues::GetDay(user.Store(), key);
  SaveValues::GetMoment(user.Store(), SaveKeys::LastTimeOnlineReward);
}

}  // namespace fuzzkit
