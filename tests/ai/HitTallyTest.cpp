// The tally of the computer creatures' hits by weapon family: a shot counts for the gun
// that fired it, a blast for the grenade that is gone by the time it hurts, and the
// player's own hits and a creature's hits on itself count for nothing.
#include "ai/AiFixture.h"
#include "game/ai/EnemyHitTally.h"

namespace {

using ai_test::AiScene;
using eng::Vec2;

class HitTally : public AiScene {
 protected:
  // Steps until the creature has lost health, at most `seconds`.
  bool Hurt(sb::SpiderController* c, float seconds) {
    float before = c->health->CurrentHealth();
    for (int i = 0; i < Steps(seconds); ++i) {
      Step();
      if (c->health->CurrentHealth() < before) return true;
    }
    return false;
  }
  static int Count(const sb::EnemyHitTally& t, const char* family) {
    auto it = t.hits().find(family);
    return it == t.hits().end() ? 0 : it->second;
  }
  static int Total(const sb::EnemyHitTally& t) {
    int n = 0;
    for (auto& [family, hits] : t.hits()) n += hits;
    return n;
  }
};

TEST_F(HitTally, AShotCountsForItsGunAndThePlayersShotsDoNot) {
  Floor();
  sb::SpiderController* player = Player({40, 10});
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_TRUE(c && player);
  sb::EnemyHitTally tally(scene);
  Arm(c, "weapons/RailVolver");
  Arm(player, "weapons/Uzi");
  Step(Steps(0.5f));  // both aimed

  c->weaponManager->OnFire(true);
  ASSERT_TRUE(Hurt(player, 1));
  c->weaponManager->OnFire(false);
  EXPECT_EQ(Count(tally, "SingleShotGun"), 1);
  EXPECT_EQ(Total(tally), 1);

  player->weaponManager->OnFire(true);
  ASSERT_TRUE(Hurt(c, 1));
  player->weaponManager->OnFire(false);
  EXPECT_EQ(Total(tally), 1) << "the player's hits are not the computer creatures'";
}

TEST_F(HitTally, ABlastCountsForTheGrenadeThatIsGoneAndNotOnItsThrower) {
  Floor();
  sb::SpiderController* player = Player({20, 10});
  sb::SpiderController* c = Computer({0, 10});
  ASSERT_TRUE(c && player);
  sb::EnemyHitTally tally(scene);
  tally.AddFamilies({Loose("weapons/Mine", {-300, 5})});
  eng::Ref<sb::Weapon> grenade = Arm(c, "weapons/Grenade");
  c->weaponManager->OnFire(true);  // armed: it goes off in the hand
  bool playerHurt = Hurt(player, 4);
  EXPECT_FALSE(grenade) << "the grenade itself is gone";
  ASSERT_TRUE(playerHurt);
  Step(5);
  EXPECT_EQ(Count(tally, "Grenade"), 1);
  EXPECT_EQ(Total(tally), 1) << "its thrower was in the blast too, but that is no hit";
  EXPECT_TRUE(tally.hits().contains("Mine")) << "a listed family with no hits shows";
}

}  // namespace
