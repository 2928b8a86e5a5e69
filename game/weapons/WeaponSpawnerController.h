#pragma once
// A map's weapon dropper: each child is a spawn point. Timed drops come a few seconds
// apart while few weapons lie loose; every point is used once before any is used again.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/arena/IWeaponSpawner.h"
#include "game/weapons/Weapon.h"
#include "game/economy/WeaponParameterData.h"

namespace sb {


class WeaponSpawnerController : public eng::Behaviour, public IWeaponSpawner {
 public:
  static constexpr float kBaseDelay = 4;
  static constexpr float kMaxDelay = 10;
  static constexpr float kPreSpawnTime = 3;
  static constexpr int kLevelAllowance = 4;

  std::vector<eng::Ref<Weapon>> weaponList;  // templates
  eng::Ref<eng::Object> primary;
  eng::Ref<eng::Object> preSpawnFX;  // template
  bool canSpawn = false;
  float lastSpawnTime = 0;
  std::vector<int> baseSpawnIndex;
  std::vector<int> spawnIndexLeft;
  float spawnDelay = kBaseDelay;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  void StartSpawn(bool on) override;
  void SpawnRandomWeapon() override;
  void SpawnPrimary(Weapon* weapon, std::optional<std::vector<WeaponParameterData>> weaponParameterDatas);

  // The map's side of the dropper.
  void SetWeaponList(const std::vector<Weapon*>& list) override;
  void SpawnPrimary(Weapon* weapon, const std::vector<WeaponParameterData>& weaponParameterDatas) override;

  // A template whose id the player's level allows, or none when no template qualifies.
  Weapon* DrawWeapon(int currentLevel) const;
  int TakeSpawnIndex();

 private:
  eng::Sequence spawnWeapon(eng::Ref<Weapon> weapon, std::optional<std::vector<WeaponParameterData>> datas,
                            eng::Vec2 position);
};

}  // namespace sb
