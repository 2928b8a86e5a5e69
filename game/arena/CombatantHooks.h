#pragma once
// Where the arena's spawners meet the creatures without knowing them. The match sets
// these when it starts: `spawnEnemy` makes an enemy (and lists it), the others freeze,
// wake and judge one. Until then an enemy is a plain copy of `enemyTemplate`.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace sb {

struct CombatantHooks {
  // A copy of a template (a content path or a loaded template's name) at a position in
  // the current scene; nullptr when there is no such template.
  static inline std::function<eng::Object*(const std::string& templateName, eng::Vec3 position)> spawn;
  // Makes an enemy at a position and adds it to the enemy list.
  static inline std::function<eng::Object*(eng::Vec3 position, bool pushEventDie)> spawnEnemy;
  static inline std::function<bool(eng::Object* combatant)> isDead;
  // Freezes (true) or thaws (false) a combatant; a hidden enemy is frozen without effect.
  static inline std::function<void(eng::Object* combatant, bool frozen)> freeze;
  static inline std::function<void(eng::Object* combatant)> startFighting;
  // The player has earned the match's target points: no new enemies.
  static inline std::function<bool()> isEnoughPoints;

  static inline std::string enemyTemplate = "creature/Spider";

  // The stand-ins: copies of content templates, never dead, never enough points.
  static void Reset();

  static eng::Object* Spawn(const std::string& templateName, eng::Vec3 position);
  static eng::Object* SpawnEnemy(eng::Vec3 position, bool pushEventDie);
  static bool IsDead(eng::Object* combatant);
  static void Freeze(eng::Object* combatant, bool frozen);
  static void StartFighting(eng::Object* combatant);
  static bool IsEnoughPoints();
};

}  // namespace sb
