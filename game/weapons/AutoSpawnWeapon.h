#pragma once
// A fixed point that keeps one given weapon available (training maps).
#include "engine/core/Object.h"
#include "game/weapons/Weapon.h"

namespace sb {


class AutoSpawnWeapon : public eng::Behaviour {
 public:
  static constexpr float kPreSpawnTime = 3;

  int weaponID = 0;
  float spawnDelay = 0;
  float distanceRespawn = 0;
  eng::Ref<Weapon> lastWeapon;
  bool CanSpawn = false;
  eng::Ref<eng::Object> preSpawnFX;  // template
  float lastTimeSpawn = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Update() override;

 private:
  eng::Sequence Spawn(Weapon* weaponTemplate);
};

}  // namespace sb
