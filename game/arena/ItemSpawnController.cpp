/*
 * Drops items on a timer at points drawn from a bag of child indices. Update starts one DropItem
 * sequence per spawnDelay, and that sequence draws a point, shows the warning, waits and then
 * places an item of a random kind. Start has to fill the bag first, or there is nothing to draw.
 */
#include "game/arena/ItemSpawnController.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/arena/InGameItem.h"
#include "game/shared/Singleton.h"
#include "game/shared/SpawnBag.h"

namespace sb {

SB_COMPONENT(ItemSpawnController)

void ItemSpawnController::Start() {
  // Counted once, before any drop: dropped items become children too, and must not be taken for
  // drop points.
  baseSpawnIndex = SpawnBag::Indices(transform()->childCount());
  spawnIndexLeft = baseSpawnIndex;
}

void ItemSpawnController::StartSpawn(bool on) {
  // The clock restarts on every call, so repeating StartSpawn(true) puts the next drop off.
  lastSpawnTime = eng::Time::time();
  canSpawn = on;
}

void ItemSpawnController::Update() {
  if (!canSpawn) return;
  float now = eng::Time::time();
  if (now < lastSpawnTime + spawnDelay) return;
  // Counted from now, not from the time it was due, so a long stall brings one drop and not a
  // burst.
  lastSpawnTime = now;
  StartCoroutine(DropItem());
}

bool ItemSpawnController::TakeSpawnPosition(eng::Vec2& at) {
  int index = SpawnBag::Draw(spawnIndexLeft, baseSpawnIndex);
  if (index < 0 || index >= transform()->childCount()) {
    // An empty bag has nothing to deal: no drops, and one line to say why.
    if (!toldNoPoints_) eng::Log::Warning("ItemSpawnController " + gameObject()->name + ": no drop points, no items drop");
    toldNoPoints_ = true;
    return false;
  }
  at = transform()->GetChild(index)->position().xy();
  return true;
}

// Owned by the dropper: when the map goes, so does a drop still waiting to land.
eng::Sequence ItemSpawnController::DropItem() {
  eng::Vec2 at;
  // The point is drawn before the wait, so the warning and the item share it even when other drops
  // start in between.
  if (!TakeSpawnPosition(at)) co_return;
  if (preSpawnFX) scene()->Instantiate(preSpawnFX.get(), eng::Vec3(at, 0), 0.f);
  co_await eng::WaitForSeconds{kWarningTime};
  if (!itemPrefab) co_return;
  InGameItem* item = scene()->Instantiate(itemPrefab.get(), eng::Vec3(at, 0), std::nullopt, transform());
  if (!item) co_return;
  item->SetType(kAllItemTypes[eng::Random::Range(0, static_cast<int>(std::size(kAllItemTypes)))]);
}

}  // namespace sb
