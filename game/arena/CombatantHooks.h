#pragma once
// Where the arena's spawners meet the creatures without knowing them. The match sets
// these when it starts: `spawnEnemy` makes an enemy (and lists it), the others freeze,
// wake and judge one. Until then an enemy is a plain copy of `enemyTemplate`. One table
// per scene, made with the stand-ins when first asked for.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace sb {

class CombatantHooks : public eng::SceneSystem {
 public:
  explicit CombatantHooks(eng::Scene& scene);
  static CombatantHooks& Of(eng::Scene& scene);

  // A copy of a template (a content path or a loaded template's name) at a position in
  // the scene; nullptr when there is no such template.
  std::function<eng::Object*(const std::string& templateName, eng::Vec3 position)> spawn;
  // Makes an enemy at a position and adds it to the enemy list.
  std::function<eng::Object*(eng::Vec3 position, bool pushEventDie)> spawnEnemy;
  std::function<bool(eng::Object* combatant)> isDead;
  // Freezes (true) or thaws (false) a combatant; a hidden enemy is frozen without effect.
  std::function<void(eng::Object* combatant, bool frozen)> freeze;
  std::function<void(eng::Object* combatant)> startFighting;
  // The player has earned the match's target points: no new enemies.
  std::function<bool()> isEnoughPoints;

  std::string enemyTemplate = "creature/Spider";

  // Back to the stand-ins: copies of content templates, never dead, never enough points.
  void Reset();

  eng::Object* Spawn(const std::string& templateName, eng::Vec3 position);
  eng::Object* SpawnEnemy(eng::Vec3 position, bool pushEventDie);
  bool IsDead(eng::Object* combatant);
  void Freeze(eng::Object* combatant, bool frozen);
  void StartFighting(eng::Object* combatant);
  bool IsEnoughPoints();

 private:
  eng::Scene& scene_;
};

}  // namespace sb
