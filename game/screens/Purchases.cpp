/*
 * Decides and carries out purchases against the save it is handed, keeping no state of its own.
 * Each purchase tests what may be bought first, then spends, then unlocks or raises the level. The
 * spending call comes last among the tests because it takes the money when it succeeds; put
 * earlier, it could charge for something that is then refused.
 */
#include "game/screens/Purchases.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/EquipmentProperty.h"
#include "game/economy/UserData.h"
#include "game/weapons/WeaponIdentifier.h"
#include "game/weapons/WeaponParameter.h"

namespace sb::Purchases {

bool CanBuyWeapon(UserData& save, const WeaponIdentifier& weapon) {
  return weapon.Origin == ItemOrigin::Shop && !save.IsHasWeapon(weapon);
}

bool CanBuyOutfit(UserData& save, const EquipmentProperty& outfit) {
  return outfit.id >= 0 && outfit.Origin == ItemOrigin::Shop && !save.IsHasEquipment(outfit.type, outfit.id);
}

bool BuyWeapon(UserData& save, WeaponIdentifier& weapon) {
  if (!CanBuyWeapon(save, weapon)) return false;
  if (!save.CheckPriceAndSpent(weapon.currencyWeapon)) return false;
  save.UnlockWeapon(weapon);
  eng::Log::Info("shop: bought " + weapon.weaponName);
  return true;
}

bool BuyOutfit(UserData& save, const EquipmentProperty& outfit) {
  if (!CanBuyOutfit(save, outfit)) return false;
  if (!save.CheckPriceAndSpent(outfit.currencyEquipment)) return false;
  save.UnlockEquipment(outfit.type, outfit.id);
  eng::Log::Info("shop: bought " + outfit.name);
  return true;
}

int64_t UpgradePrice(const WeaponParameter& parameter, int level, const CurveData* curves) {
  // Rounds to the nearest whole coin: 149.5 becomes 150.
  return std::llround(static_cast<double>(parameter.GetUpgradeConsume(level, curves)));
}

bool HasNextLevel(const WeaponParameter& parameter, int level) {
  // With maxLevel 5, level 3 still has a next one and level 4 does not.
  return parameter.IsUpgradable && level + 1 < parameter.maxLevel;
}

bool Upgrade(UserData& save, const WeaponIdentifier& weapon, const WeaponParameter& parameter, const CurveData* curves) {
  if (!save.IsHasWeapon(weapon)) return false;
  // The level comes from the save, not from the caller, so a stale row cannot buy at an old
  // level's price.
  const int level = save.GetLevelOfParameter(weapon, parameter.type);
  if (!HasNextLevel(parameter, level)) return false;
  if (!save.CheckCoinAndSpent(UpgradePrice(parameter, level, curves))) return false;
  save.UpgradeParameter(weapon, parameter.type);
  return true;
}

}  // namespace sb::Purchases
