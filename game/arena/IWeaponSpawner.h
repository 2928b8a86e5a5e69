#pragma once
// What the arena asks of the weapon dropper on a map. The dropper is a child object of
// the map whose children are its drop points; its primary point is a separate object.
#include <vector>

#include "game/economy/WeaponParameterData.h"

namespace sb {

class Weapon;

class IWeaponSpawner {
 public:
  virtual ~IWeaponSpawner() = default;
  virtual void SetWeaponList(const std::vector<Weapon*>& weaponList) = 0;
  virtual void StartSpawn(bool canSpawn) = 0;
  virtual void SpawnRandomWeapon() = 0;
  virtual void SpawnPrimary(Weapon* weapon, const std::vector<WeaponParameterData>& weaponParameterDatas) = 0;
};

}  // namespace sb
