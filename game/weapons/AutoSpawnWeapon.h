#pragma once
// A fixed point that keeps one given weapon available (training maps).
#include "engine/core/Object.h"
#include "game/arena/IAutoSpawnWeapon.h"
#include "game/weapons/Weapon.h"

namespace sb {

// While it may spawn, a copy of the catalogue's weapon `weaponID` appears at the point
// (after a short warning) every `spawnDelay` seconds at most, unless the last one still
// lies within `distanceRespawn` of it.
class AutoSpawnWeapon : public eng::Behaviour, public IAutoSpawnWeapon {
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
  void SetCanSpawn(bool canSpawn) override { CanSpawn = canSpawn; }

 private:
  eng::Sequence Spawn(Weapon* weaponTemplate);
};

}  // namespace sb
