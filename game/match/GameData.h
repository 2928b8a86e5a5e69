#pragma once
// The game's read-only catalogue: weapon templates sorted in shop order, the tuning
// curves, the arena maps and their styles, and the outfits. Class-wide state only;
// LoadData fills it from the asset lists and hands the catalogue to the save data.
//
// The outfit catalogue has no authored content yet: until it has, nobody wears anything.
#include <optional>
#include <string>
#include <vector>

#include "game/economy/EquipmentProperty.h"
#include "game/economy/IUserDataCatalogue.h"
#include "game/rules/CurveData.h"
#include "game/weapons/WeaponIdentifier.h"

namespace sb {

class Weapon;
class Map;
class MapStyle;

// The outfits by slot; each slot's entry with id -1 (if any) is its wear-nothing entry.
struct OutfitData {
  std::vector<EquipmentProperty> hats, coats, gloves, shoes;
  const std::vector<EquipmentProperty>& Slot(EquipmentType type) const;
};

class GameData {
 public:
  static inline std::vector<Weapon*> weaponPool;  // templates, in catalogue order
  static inline CurveData* curveData = nullptr;
  static inline std::vector<Map*> maps;  // arena templates, in list order
  static inline std::vector<MapStyle*> mapStyles;
  static inline OutfitData outfitData;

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

  // The arena template with that id; none for an id no map has.
  static Map* GetMap(int id);
  // The outfit of that slot with that id; none when the catalogue lacks it.
  static const EquipmentProperty* GetEquipmentProperty(EquipmentType type, int id);

  // Sets the arenas and outfits directly (tests, special stages).
  static void SetMaps(std::vector<Map*> mapPool, std::vector<MapStyle*> styles);
  static void SetOutfits(OutfitData outfits);

  // Sets the pool directly, sorted as LoadData sorts it (tests, special stages).
  static void SetWeaponPool(std::vector<Weapon*> pool);
  // The catalogue as the save data sees it.
  static const IUserDataCatalogue& Catalogue();
  static void Reset();
};

}  // namespace sb
