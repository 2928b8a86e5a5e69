/*
 * Keeps the spawned weapons in one list and decides from it whether another may be dropped. Null
 * and repeated weapons are not added, and the getters skip entries whose weapon has gone.
 */
#include "game/weapons/WeaponSpawnedManager.h"

#include <algorithm>

#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void WeaponSpawnedManager::AddToList(Weapon* weapon) {
  if (!weapon) return;
  for (auto& w : _weaponList)
    if (w.get() == weapon) return;
  _weaponList.emplace_back(weapon);
}

void WeaponSpawnedManager::RemoveFromList(Weapon* weapon) {
  // Entries whose weapon has gone are cleared out here too, so the list does not grow with dead
  // references.
  std::erase_if(_weaponList, [weapon](const eng::Ref<Weapon>& w) { return !w || w.get() == weapon; });
}

std::vector<Weapon*> WeaponSpawnedManager::GetWeaponList() const {
  std::vector<Weapon*> out;
  for (auto& w : _weaponList)
    if (w) out.push_back(w.get());
  return out;
}

std::vector<Weapon*> WeaponSpawnedManager::GetCanPickupWeaponList() const {
  std::vector<Weapon*> out;
  for (auto& w : _weaponList)
    if (w && !w->equipped && w->CanPickUp) out.push_back(w.get());
  return out;
}

bool WeaponSpawnedManager::CanSpawn() const {
  // With MaxWeapon at 3, two loose weapons still allow a drop and three do not; held ones do not
  // count.
  return static_cast<int>(GetCanPickupWeaponList().size()) < MaxWeapon;
}

void WeaponSpawnedManager::DestroyAllWeapon() {
  // Walks a copy, so the loop stays valid even if a weapon leaves _weaponList while it is being
  // destroyed.
  for (Weapon* w : GetWeaponList()) scene()->Destroy(w->gameObject());
}

}  // namespace sb

using sb::WeaponSpawnedManager;
SB_COMPONENT(WeaponSpawnedManager)
