/*
 * Holds a scene's table of replaceable functions for making and handling combatants, together with
 * the wrappers that call them. The constructor fills the table through Reset, so it works before
 * anyone sets an entry. Callers go through the wrappers, which check for an empty function first
 * and then answer nullptr, false or nothing.
 */
#include "game/arena/CombatantHooks.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/arena/EnemySpawnManager.h"

namespace sb {

namespace {

eng::Object* SpawnFromContent(eng::Scene& scene, const std::string& templateName, eng::Vec3 position) {
  eng::Object* tmpl = nullptr;
  // A missing template is logged and turned into nullptr, so a bad name costs one spawn and the
  // error does not reach the spawner.
  try {
    tmpl = eng::Assets::LoadTemplate(templateName);
  } catch (const eng::AssetError& e) {
    eng::Log::Error(std::string("Spawn: ") + e.what());
    return nullptr;
  }
  return scene.Instantiate(tmpl, position);
}

}  // namespace

CombatantHooks::CombatantHooks(eng::Scene& scene) : scene_(scene) { Reset(); }

CombatantHooks& CombatantHooks::Of(eng::Scene& scene) {
  if (auto* h = scene.GetSystem<CombatantHooks>()) return *h;
  return *scene.AddSystem<CombatantHooks>(scene);
}

void CombatantHooks::Reset() {
  spawn = [this](const std::string& templateName, eng::Vec3 position) {
    return SpawnFromContent(scene_, templateName, position);
  };
  spawnEnemy = [this](eng::Vec3 position, bool) {
    eng::Object* enemy = Spawn(enemyTemplate, position);
    if (enemy)
      if (auto* manager = EnemySpawnManager::Of(scene_)) manager->AddToList(enemy);
    return enemy;
  };
  isDead = [](eng::Object*) { return false; };
  freeze = [](eng::Object*, bool) {};
  startFighting = [](eng::Object*) {};
  isEnoughPoints = [] { return false; };
  enemyTemplate = "creature/Spider";
}

eng::Object* CombatantHooks::Spawn(const std::string& templateName, eng::Vec3 position) {
  return spawn ? spawn(templateName, position) : nullptr;
}
eng::Object* CombatantHooks::SpawnEnemy(eng::Vec3 position, bool pushEventDie) {
  return spawnEnemy ? spawnEnemy(position, pushEventDie) : nullptr;
}
// With no function set, nobody counts as dead.
bool CombatantHooks::IsDead(eng::Object* combatant) { return isDead && isDead(combatant); }
void CombatantHooks::Freeze(eng::Object* combatant, bool frozen) {
  if (freeze && combatant) freeze(combatant, frozen);
}
void CombatantHooks::StartFighting(eng::Object* combatant) {
  if (startFighting && combatant) startFighting(combatant);
}
bool CombatantHooks::IsEnoughPoints() { return isEnoughPoints && isEnoughPoints(); }

}  // namespace sb
