/*
 * Makes enemies at its child points, one attempt per period, while the living are fewer than the
 * manager's limit and the points are not yet enough. Update decides and picks the point; a
 * coroutine then takes the enemy through hidden, shown and fighting. Several such coroutines can
 * overlap, since the hidden time is longer than the period.
 */
#include "game/arena/EnemySpawnController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/arena/CombatantHooks.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/arena/PlayerSpawnController.h"

namespace sb {

SB_COMPONENT(EnemySpawnController)

void EnemySpawnController::Start() { HideSpawnMarkers(*gameObject()); }

void EnemySpawnController::Update() {
  if (!canSpawn) return;
  float now = eng::Time::time();
  if (now < lastSpawnTime + kSpawnPeriod) return;
  // Noted before the checks below, so a refused attempt also waits a full period before the next.
  lastSpawnTime = now;
  auto* manager = EnemySpawnManager::gInstance();
  if (!manager) return;
  // The count includes enemies still hidden; otherwise further ones would be made during their 3
  // seconds and overshoot the limit.
  if (manager->GetAliveEnemyCount() >= manager->MaxEnemy || CombatantHooks::Of(*scene()).IsEnoughPoints()) return;
  int index = ChooseSpawnIndex();
  if (index < 0) return;
  StartCoroutine(SpawnSequence(transform()->GetChild(index)->position()));
}

int EnemySpawnController::ChooseSpawnIndex() {
  int n = transform()->childCount();
  if (n == 0) {
    eng::Log::Warning("EnemySpawnController: no spawn point, no enemy");
    return -1;
  }
  // A map with one point reuses it: drawing "another" point there would never end.
  int index = 0;
  if (n > 1) {
    // Draws again until the point differs from the last one. At first that is -1, so any point
    // will do.
    do index = eng::Random::Range(0, n);
    while (index == lastSpawnIndex);
  }
  lastSpawnIndex = index;
  return index;
}

eng::Sequence EnemySpawnController::SpawnSequence(eng::Vec3 position) {
  if (preSpawnFX) scene()->Instantiate(preSpawnFX.get(), position, 0.f);
  // Held as a Ref because the enemy may be destroyed during either wait; it is tested again after
  // each one.
  eng::Ref<eng::Object> enemy = CombatantHooks::Of(*scene()).SpawnEnemy(position, pushEventDie);
  if (!enemy) co_return;
  enemy->SetActive(false);
  // Frozen while hidden and thawed when shown at 3 seconds; it starts fighting at 4.
  CombatantHooks::Of(*scene()).Freeze(enemy.get(), true);
  co_await eng::WaitForSeconds{kHiddenTime};
  if (!enemy) co_return;
  enemy->SetActive(true);
  CombatantHooks::Of(*scene()).Freeze(enemy.get(), false);
  co_await eng::WaitForSeconds{kWakeTime};
  if (!enemy) co_return;
  CombatantHooks::Of(*scene()).StartFighting(enemy.get());
}

}  // namespace sb
