#pragma once
// The game's read-only catalogue: weapon templates sorted in shop order and the tuning
// curves. Class-wide state only; LoadData fills it from the asset lists and hands the
// catalogue to the save data.
//
// The arena maps, their styles and the outfit catalogue join here with their own rooms;
// until then the catalogue knows no map or outfit.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/IUserDataCatalogue.h"
#include "game/match/CurveData.h"
#include "game/weapons/WeaponIdentifier.h"

namespace sb {

class Weapon;

class GameData {
 public:
  static inline std::vector<Weapon*> weaponPool;  // templates, in catalogue order
  static inline CurveData* curveData = nullptr;

  static void LoadData();
  // The first template with that id; the pool's first for an id nobody has.
  static Weapon* GetWeapon(int weaponId);
  // The identifier of the first template with that id; none (logged) for an unknown id.
  static ::sb::WeaponIdentifier* GetWeaponIdentifier(int weaponID);
  // The templates sold in the shop: the ones that may drop into an arena.
  static std::vector<Weapon*> GetSpawnListWeapon();
  // Up to maxItem distinct templates the player does not own, in random order; none
  // when every weapon is owned.
  static std::optional<std::vector<Weapon*>> GetRandomNotOwnerWeaponList(int maxItem);

  // Sets the pool directly, sorted as LoadData sorts it (tests, special stages).
  static void SetWeaponPool(std::vector<Weapon*> pool);
  // The catalogue as the save data sees it.
  static const IUserDataCatalogue& Catalogue();
  static void Reset();
};

}  // namespace sb
