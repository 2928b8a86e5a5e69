/*
 * Keeps references to the scene's enemies and filters them on each request, asking CombatantHooks
 * who is dead. Entries that are gone or dead stay listed until the next AddToList sweeps them out,
 * so readers must allow for them.
 */
#include "game/arena/EnemySpawnManager.h"

#include <algorithm>

#include "game/arena/CombatantHooks.h"

namespace sb {

SB_COMPONENT(EnemySpawnManager)

void EnemySpawnManager::AddToList(eng::Object* spider) {
  std::erase_if(_enemyList, [this](const eng::Ref<eng::Object>& e) { return !e || CombatantHooks::Of(*scene()).IsDead(e.get()); });
  // The sweep has already run, so adding nullptr just tidies the list.
  if (!spider) return;
  for (auto& e : _enemyList)
    if (e.get() == spider) return;
  _enemyList.push_back(spider);
}

std::vector<eng::Object*> EnemySpawnManager::GetEnemyList() const {
  std::vector<eng::Object*> out;
  for (auto& e : _enemyList) out.push_back(e.get());
  return out;
}

std::vector<eng::Object*> EnemySpawnManager::GetAliveEnemyList() const {
  std::vector<eng::Object*> out;
  for (auto& e : _enemyList)
    if (e && e->activeInHierarchy() && !e->isDestroying() && !CombatantHooks::Of(*scene()).IsDead(e.get())) out.push_back(e.get());
  return out;
}

int EnemySpawnManager::GetAliveEnemyCount() const {
  int n = 0;
  // Hidden enemies count here, unlike in GetAliveEnemyList, so this number can be larger than that
  // list.
  for (auto& e : _enemyList)
    if (e && !e->isDestroying() && !CombatantHooks::Of(*scene()).IsDead(e.get())) ++n;
  return n;
}

void EnemySpawnManager::DestroyAll() {
  // The entries themselves are kept; removing them is left to the next AddToList.
  for (auto& e : _enemyList)
    if (e) scene()->Destroy(e.get());
}

}  // namespace sb
