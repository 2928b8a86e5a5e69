#pragma once
// The scene's list of enemies: the match adds every enemy; the end check, targeting,
// the freeze item and the clean-up read it.
#include <vector>

#include "game/shared/Singleton.h"

namespace sb {

class EnemySpawnManager : public Singleton<EnemySpawnManager> {
 public:
  int MaxEnemy = 3;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<EnemySpawnManager>::Fields(v);
    v("MaxEnemy", MaxEnemy);
  }

  // Drops the gone and the dead, then adds the enemy unless it is listed already.
  void AddToList(eng::Object* spider);
  // A copy, gone and dead entries included (gone ones read as nullptr).
  std::vector<eng::Object*> GetEnemyList() const;
  // Those that exist, are active and are not dead.
  std::vector<eng::Object*> GetAliveEnemyList() const;
  // Those that exist and are not dead: an enemy still waiting to appear counts.
  int GetAliveEnemyCount() const;
  // Destroys every listed enemy; the entries read as gone from then on.
  void DestroyAll();

 private:
  std::vector<eng::Ref<eng::Object>> _enemyList;
};

}  // namespace sb
