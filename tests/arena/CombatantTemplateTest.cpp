// Without a match the arena's spawners make enemies from the default template: it must be
// the shipped creature, so an enemy spawned before the match takes over is a real one.
#include "ArenaFixture.h"
#include "game/creature/SpiderController.h"

namespace arena_test {
namespace {

TEST_F(ArenaTest, TheDefaultEnemyIsTheShippedCreature) {
  EXPECT_EQ(sb::CombatantHooks::Of(*scene).enemyTemplate, sb::SpiderController::kTemplate);
  eng::Object* enemy = sb::CombatantHooks::Of(*scene).SpawnEnemy({40, 30, 0}, false);
  ASSERT_NE(enemy, nullptr);
  auto* c = enemy->GetComponent<sb::SpiderController>();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->weaponManager, nullptr);
  EXPECT_NEAR(c->GetPosition().x, 40, 6);
}

}  // namespace
}  // namespace arena_test
