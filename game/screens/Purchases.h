#pragma once
// What the shop, the weapon panel and the autoplay bot may buy, and at what price: the
// one place the rules of spending live, so a screen and the bot cannot disagree.
#include <cstdint>

#include "game/shared/Currency.h"

namespace sb {

class UserData;
class CurveData;
struct EquipmentProperty;
struct WeaponIdentifier;
struct WeaponParameter;

namespace Purchases {

// Only what the shop sells and the player does not own yet can be bought; anything else
// (an included item, a season-pass item, one bought already) is refused without taking
// a coin, even when a stale button or the keyboard focus reaches it.
bool CanBuyWeapon(UserData& save, const WeaponIdentifier& weapon);
bool CanBuyOutfit(UserData& save, const EquipmentProperty& outfit);
// Takes the price and unlocks; false (and the currency display flashes for want of
// money) when it could not.
bool BuyWeapon(UserData& save, WeaponIdentifier& weapon);
bool BuyOutfit(UserData& save, const EquipmentProperty& outfit);

// The coins that take a parameter from `level` to the next: one whole number, the one
// the label shows, the button's tint compares and the upgrade takes.
int64_t UpgradePrice(const WeaponParameter& parameter, int level, const CurveData* curves);
// Whether there is a level above `level` (the last level is maxLevel - 1).
bool HasNextLevel(const WeaponParameter& parameter, int level);
// One level up for the owned weapon's parameter at the saved level: refused past the
// last level, and when the coins are short (the display flashes); the price is taken
// only when the level is raised.
bool Upgrade(UserData& save, const WeaponIdentifier& weapon, const WeaponParameter& parameter, const CurveData* curves);

}  // namespace Purchases
}  // namespace sb
