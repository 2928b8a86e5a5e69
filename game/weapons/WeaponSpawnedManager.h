#pragma once
// The scene-wide list of every live weapon; it also caps how many loose weapons may lie
// in the arena before drops pause.
#include <vector>

#include "engine/core/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {


class WeaponSpawnedManager : public eng::Singleton<WeaponSpawnedManager> {
 public:
  int MaxWeapon = 3;

  void Fields(eng::FieldVisitor& v) override {
    Singleton::Fields(v);
    v("MaxWeapon", MaxWeapon);
  }

  void AddToList(Weapon* weapon);
  void RemoveFromList(Weapon* weapon);
  std::vector<Weapon*> GetWeaponList() const;
  // Not held and free to take, in list order.
  std::vector<Weapon*> GetCanPickupWeaponList() const;
  bool CanSpawn() const;
  void DestroyAllWeapon();

 private:
  std::vector<eng::Ref<Weapon>> _weaponList;
};

}  // namespace sb
