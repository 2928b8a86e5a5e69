#pragma once
// An arena: the root of a map template. The match talks to the arena only through
// these operations, which find the right component among the map's descendants.
//
// A map carries one LevelBounds, one PlayerSpawnController and one EnemySpawnController
// (their children are the spawn points), the weapon dropper (an object named
// "WeaponSpawner" whose children are the drop points, and a separate "WeaponPrimary"
// point), the item dropper (an object named "ItemSpawner" whose children are the drop
// points), ground pieces, ground shapes and decoration. Training maps carry fixed
// weapon points under "FixedWeapons" instead of a dropper.
#include <vector>

#include "engine/core/Object.h"
#include "game/arena/LevelBounds.h"
#include "game/economy/WeaponParameterData.h"

namespace sb {

class MapStyle;
class Weapon;
class EnemySpawnController;
class PlayerSpawnController;
class IWeaponSpawner;
class IItemSpawner;

class Map : public eng::Behaviour {
 public:
  int id = 0;
  bool easyMap = false;
  int test = 0;  // the style index the development aid Test() applies

  static constexpr const char* kWeaponSpawner = "WeaponSpawner";
  static constexpr const char* kWeaponPrimary = "WeaponPrimary";
  static constexpr const char* kItemSpawner = "ItemSpawner";
  static constexpr const char* kFixedWeapons = "FixedWeapons";

  void Fields(eng::FieldVisitor& v) override {
    v("id", id);
    v("easyMap", easyMap);
    v("test", test);
  }
  void Start() override;
  void OnDestroy() override;

  Bounds GetLevelBound() const;
  eng::Vec2 GetPlayerSpawnPosition() const;
  void SetStyle(const MapStyle& style);
  void SpawnPrimaryWeapon(Weapon* weapon, const std::vector<WeaponParameterData>& weaponParameterDatas);
  void StartSpawnItem(bool start);
  void SetSpawnWeaponList(const std::vector<Weapon*>& weaponList);
  void SpawnWeaponFirst();
  void StartSpawnWeapon(bool isStart);
  void StartAutoSpawnWeapon();
  void StartSpawnEnemy(bool isSpawn);
  // Decals are swept by the decal manager itself.
  void ClearDecals() {}
  void Test();

  PlayerSpawnController* playerSpawnController() const;
  EnemySpawnController* enemySpawnController() const;
  IWeaponSpawner* weaponSpawner() const;
  IItemSpawner* itemSpawner() const;
};

}  // namespace sb
