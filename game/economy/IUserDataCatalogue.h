#pragma once
// What the save data needs to know of the game's catalogue: the weapons with their
// origin and parameter order, the outfits' origins and the arena pools. The catalogue
// implements this and hands itself to UserData::SetCatalogue.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/shared/EquipmentType.h"
#include "game/shared/ItemOrigin.h"
#include "game/shared/WeaponParameterType.h"

namespace sb {

// One catalogue weapon as the save data sees it.
struct CatalogueWeapon {
  int weaponId = -1;
  ItemOrigin Origin = ItemOrigin::Shop;
  // The types of the weapon's parameter list, in its order.
  std::vector<WeaponParameterType> parameters;
  // The catalogue identifier's unlock callback; may be absent.
  eng::Event<>* onUnlock = nullptr;
};

class IUserDataCatalogue {
 public:
  virtual ~IUserDataCatalogue() = default;

  // The weapon with this weaponId, or nothing when the catalogue does not hold it.
  virtual std::optional<CatalogueWeapon> GetWeapon(int weaponId) const = 0;
  // The weaponIds of the weapon pool, in pool order.
  virtual std::vector<int> WeaponPoolIds() const = 0;
  // The origin of the outfit with this id in that slot, or nothing when there is none.
  virtual std::optional<ItemOrigin> GetEquipmentOrigin(EquipmentType type, int id) const = 0;
  // The ids of all arenas and of the easy arenas, in catalogue order.
  virtual std::vector<int> MapPoolIds() const = 0;
  virtual std::vector<int> EasyMapPoolIds() const = 0;
};

}  // namespace sb
