#pragma once
// Keeps the arena supplied with enemies: every 2 s it tops the living enemies up
// towards the limit until the player has the match's points. Each child is a spawn point.
#include "engine/core/Object.h"

namespace sb {

class EnemySpawnController : public eng::Behaviour {
 public:
  bool pushEventDie = true;
  eng::Ref<eng::Object> preSpawnFX;  // played where an enemy is about to appear
  bool canSpawn = false;
  int lastSpawnIndex = -1;
  float lastSpawnTime = 0;

  static constexpr float kSpawnPeriod = 2;
  static constexpr float kHiddenTime = 3;  // the enemy appears this long after it is made
  static constexpr float kWakeTime = 1;    // and fights this long after it appears

  void Fields(eng::FieldVisitor& v) override {
    v("pushEventDie", pushEventDie);
    v("preSpawnFX", preSpawnFX);
    v("canSpawn", canSpawn);
  }
  void Start() override;
  void Update() override;

  // The next spawn point: never the one used last, unless it is the only one.
  int ChooseSpawnIndex();

 private:
  eng::Sequence SpawnSequence(eng::Vec3 position);
};

}  // namespace sb
