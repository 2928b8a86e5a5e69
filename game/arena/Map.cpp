/*
 * Passes requests to components among the map's descendants, which are looked up afresh on each
 * call and not kept. A missing player spawner, enemy spawner, level bounds or dropper for the
 * primary weapon is logged as an error; the other requests quietly do nothing when their part is
 * absent. Start hides the drop markers and picks the weather, and OnDestroy switches the weather
 * off again.
 */
#include "game/arena/Map.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BackgroundManager.h"
#include "game/arena/EnemySpawnController.h"
#include "game/arena/GroundShapeCustomize.h"
#include "game/arena/IAutoSpawnWeapon.h"
#include "game/arena/IItemSpawner.h"
#include "game/arena/IWeaponSpawner.h"
#include "game/arena/MapStyle.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/arena/WeatherController.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(Map)

namespace {
// Gives the first match in search order, or null. T may be an interface, which is how the droppers
// are reached without naming their classes.
template <class T>
T* FirstActive(const eng::Object& root) {
  auto all = root.GetComponentsInChildren<T>();
  return all.empty() ? nullptr : all.front();
}
}  // namespace

void Map::Start() {
  // A map need not carry all three, so one that is absent is passed over.
  for (const char* dropper : {kWeaponSpawner, kItemSpawner, kFixedWeapons})
    if (eng::Object* o = gameObject()->FindChild(dropper)) HideSpawnMarkers(*o);
  // Only the pictures are switched off; the object stays, since its place is still needed as the
  // primary weapon's point.
  if (eng::Object* primary = gameObject()->FindChild(kWeaponPrimary))
    for (auto* r : primary->GetComponents<eng::SpriteRenderer>()) r->SetEnabled(false);
  if (auto* weather = WeatherController::gInstance()) weather->RandomWeather();
}

void Map::OnDestroy() {
  // The weather controller is reached through its global instance and not through this map, so its
  // weather has to be ended explicitly when the map goes.
  if (auto* weather = WeatherController::gInstance()) weather->DisableWeather();
}

PlayerSpawnController* Map::playerSpawnController() const { return FirstActive<PlayerSpawnController>(*gameObject()); }
EnemySpawnController* Map::enemySpawnController() const { return FirstActive<EnemySpawnController>(*gameObject()); }
IWeaponSpawner* Map::weaponSpawner() const { return FirstActive<IWeaponSpawner>(*gameObject()); }
IItemSpawner* Map::itemSpawner() const { return FirstActive<IItemSpawner>(*gameObject()); }

// The caller gets a Bounds in any case: GetBounds writes nothing when it fails, so after the error
// a default one is returned.
Bounds Map::GetLevelBound() const {
  Bounds b;
  auto* bounds = gameObject()->GetComponentInChildren<LevelBounds>(true);
  if (!bounds || !bounds->GetBounds(b)) eng::Log::Error("Map " + gameObject()->name + ": no level bounds");
  return b;
}

eng::Vec2 Map::GetPlayerSpawnPosition() const {
  auto* spawner = playerSpawnController();
  if (!spawner) {
    eng::Log::Error("Map " + gameObject()->name + ": no player spawn controller");
    // The map's own position stands in, so the player still has somewhere to appear.
    return transform()->position().xy();
  }
  return spawner->GetRandomSpawnPosition().xy();
}

// Reaches the ground shapes found at the time of the call; a piece added later needs another call.
// The background goes by the style's id, and is left as it is when there is no background manager.
void Map::SetStyle(const MapStyle& style) {
  for (auto* shape : gameObject()->GetComponentsInChildren<GroundShapeCustomize>())
    shape->SetColor(style.SpriteShapeProfile, style.groundEdgeColor);
  if (auto* backgrounds = BackgroundManager::gInstance()) backgrounds->LoadBackground(style.id);
}

void Map::SpawnPrimaryWeapon(Weapon* weapon, const std::vector<WeaponParameterData>& weaponParameterDatas) {
  if (auto* spawner = weaponSpawner()) spawner->SpawnPrimary(weapon, weaponParameterDatas);
  else eng::Log::Error("Map " + gameObject()->name + ": no weapon spawner");
}

// Items are optional on a map, so a missing dropper is no error here.
void Map::StartSpawnItem(bool start) {
  if (auto* spawner = itemSpawner()) spawner->StartSpawn(start);
}

void Map::SetSpawnWeaponList(const std::vector<Weapon*>& weaponList) {
  if (auto* spawner = weaponSpawner()) spawner->SetWeaponList(weaponList);
}

// The opening weapons are two separate requests to the dropper; a training map with fixed points
// has no dropper and gets none.
void Map::SpawnWeaponFirst() {
  auto* spawner = weaponSpawner();
  if (!spawner) return;
  spawner->SpawnRandomWeapon();
  spawner->SpawnRandomWeapon();
}

void Map::StartSpawnWeapon(bool isStart) {
  if (auto* spawner = weaponSpawner()) spawner->StartSpawn(isStart);
}

// Fixed points are only ever switched on from here, unlike the droppers, which take a flag for on
// or off.
void Map::StartAutoSpawnWeapon() {
  for (auto* point : gameObject()->GetComponentsInChildren<IAutoSpawnWeapon>()) point->SetCanSpawn(true);
}

void Map::StartSpawnEnemy(bool isSpawn) {
  // Sets the controller's flag directly, so turning it on or off does nothing else at this point.
  if (auto* spawner = enemySpawnController()) spawner->canSpawn = isSpawn;
  else eng::Log::Error("Map " + gameObject()->name + ": no enemy spawn controller");
}

void Map::Test() {
  auto styles = eng::Assets::List("MapStyle");
  // With 3 styles listed, 0 to 2 are accepted and any other index leaves the map as it is. The
  // index follows the order in which the assets are listed.
  if (test < 0 || test >= static_cast<int>(styles.size())) return;
  if (auto* style = eng::Assets::Load<MapStyle>(styles[static_cast<size_t>(test)])) SetStyle(*style);
}

}  // namespace sb
