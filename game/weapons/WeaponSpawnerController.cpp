/*
 * Drops weapons into the arena, on a timer or on request. Update waits for the delay and for room
 * among the loose weapons, then SpawnRandomWeapon picks a template and a point; SpawnPrimary is
 * given its weapon and uses the primary place, without asking for room. Both end in the
 * spawnWeapon sequence, which shows the warning effect, waits, makes the copy and enters it in the
 * scene-wide list.
 */
#include "game/weapons/WeaponSpawnerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/UserData.h"
#include "game/shared/Singleton.h"
#include "game/shared/SpawnBag.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

void WeaponSpawnerController::Fields(eng::FieldVisitor& v) {
  v("weaponList", weaponList);
  v("primary", primary);
  v("preSpawnFX", preSpawnFX);
  v("spawnDelay", spawnDelay);
}

void WeaponSpawnerController::Awake() {
  // The markers are for placing points in the editor, not for the player.
  for (auto* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->SetEnabled(false);
  // The points are counted once, here, so a child added later is never drawn.
  baseSpawnIndex = SpawnBag::Indices(transform()->childCount());
  spawnIndexLeft = baseSpawnIndex;
}

void WeaponSpawnerController::SetWeaponList(const std::vector<Weapon*>& list) {
  weaponList.assign(list.begin(), list.end());
}

void WeaponSpawnerController::SpawnPrimary(Weapon* weapon, const std::vector<WeaponParameterData>& weaponParameterDatas) {
  // The explicit optional selects the other overload; passing the bare vector would call this one
  // again without end.
  SpawnPrimary(weapon, std::optional<std::vector<WeaponParameterData>>(weaponParameterDatas));
}

void WeaponSpawnerController::StartSpawn(bool on) {
  canSpawn = on;
  spawnDelay = kBaseDelay;
}

void WeaponSpawnerController::Update() {
  if (!canSpawn) return;
  float now = eng::Time::time();
  if (now < lastSpawnTime + spawnDelay || weaponList.empty()) return;
  auto* live = WeaponSpawnedManager::gInstance();
  // Leaves the timer untouched, so when the arena is full the overdue drop starts on the first
  // frame with room.
  if (live && !live->CanSpawn()) return;
  lastSpawnTime = now;
  // Each timed drop lengthens the wait for the next by a second: after StartSpawn the delay runs
  // 4, 5, 6 and so on, and stays at 10 from the sixth drop.
  spawnDelay = std::clamp(spawnDelay + 1, kBaseDelay, kMaxDelay);
  SpawnRandomWeapon();
}

// With an allowance of 4, a player at level 3 can be given weapons with ids up to 7.
Weapon* WeaponSpawnerController::DrawWeapon(int currentLevel) const {
  // Drawing only among the allowed templates ends even when none qualifies.
  std::vector<Weapon*> allowed;
  for (auto& w : weaponList)
    if (w && w->WeaponIdentifier.weaponId <= currentLevel + kLevelAllowance) allowed.push_back(w.get());
  if (allowed.empty()) return nullptr;
  return allowed[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(allowed.size())))];
}

int WeaponSpawnerController::TakeSpawnIndex() { return SpawnBag::Draw(spawnIndexLeft, baseSpawnIndex); }

void WeaponSpawnerController::SpawnRandomWeapon() {
  Weapon* weapon = DrawWeapon(UserData::Of(*scene()).CurrentLevel());
  if (!weapon) {
    eng::Log::Warning("no weapon in the drop list suits the player's level");
    return;
  }
  int index = TakeSpawnIndex();
  // A negative index means no point could be drawn, and the dropper's own position serves instead.
  eng::Vec2 at = index >= 0 ? transform()->GetChild(index)->position().xy() : transform()->position().xy();
  StartCoroutine(spawnWeapon(weapon, std::nullopt, at));
}

void WeaponSpawnerController::SpawnPrimary(Weapon* weapon,
                                           std::optional<std::vector<WeaponParameterData>> weaponParameterDatas) {
  // Strikes child 0 from the points still to be used, as if this drop had taken it. If that
  // empties the list it is refilled at once, with 0 in it again.
  std::erase(spawnIndexLeft, 0);
  if (spawnIndexLeft.empty()) spawnIndexLeft = baseSpawnIndex;
  eng::Vec2 at = primary ? primary->transform.position().xy() : transform()->position().xy();
  StartCoroutine(spawnWeapon(weapon, std::move(weaponParameterDatas), at));
}

// The arguments are taken by value because the sequence outlives the call that starts it; a
// reference to the caller's data could dangle after the first wait.
eng::Sequence WeaponSpawnerController::spawnWeapon(eng::Ref<Weapon> weapon,
                                                   std::optional<std::vector<WeaponParameterData>> datas,
                                                   eng::Vec2 position) {
  if (preSpawnFX) scene()->Instantiate(preSpawnFX.get(), eng::Vec3(position, 0), 0.f);
  co_await eng::WaitForSeconds{kPreSpawnTime};
  // The template may have gone during the three seconds of waiting; then the effect has played but
  // nothing is dropped.
  if (!weapon) co_return;
  Weapon* copy = scene()->Instantiate(weapon.get(), eng::Vec3(position, 0));
  copy->transform()->SetRotation(-90);
  if (copy->rb2D) copy->rb2D->SetRotation(-90);
  copy->SetParameter(std::move(datas));
  if (auto* live = WeaponSpawnedManager::gInstance()) live->AddToList(copy);
  copy->gameObject()->SetActive(false);
  copy->gameObject()->SetActive(true);
}

}  // namespace sb

using sb::WeaponSpawnerController;
SB_COMPONENT(WeaponSpawnerController)
