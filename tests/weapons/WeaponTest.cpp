// The weapon itself: damage, ammunition and its statistics, taking and dropping, hits,
// the dissolve and the speed limit.
#include "weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

class WeaponTest : public WeaponsKit {};

// The expected numbers tell truncation from rounding: 33.9 gives 33 where rounding gives 34, and
// the trial factor of 1.5 makes 50.85, which gives 50 and not 51. With the outfit factor 1.1 the
// product is 37.29, so cutting 33.9 to 33 before multiplying would give 36 instead.
TEST_F(WeaponTest, DamageIsTruncatedAfterTheOutfitAndTrialFactors) {
  struct Case { float outfit; bool trial; int damage; } cases[] = {{1, false, 33}, {1.1f, false, 37}, {1, true, 50}};
  for (auto c : cases) {
    Creature holder = MakeCreature({0, 0});
    holder.spider->damageMultiply = c.outfit;
    sb::Weapon* w = MakeWeapon({50, 0}, 33.9f);
    w->isFreeTrialWeapon = c.trial;
    holder.hand->EquipWeapon(w);
    EXPECT_EQ(w->damage(), c.damage) << "outfit " << c.outfit << " trial " << c.trial;
  }
  EXPECT_EQ(MakeWeapon({0, 30}, 33.9f)->damage(), 33) << "no holder: no outfit factor";
}

TEST_F(WeaponTest, AmmunitionDropsAreCountedAsShotsRoundedHalfToEven) {
  Creature holder = MakeCreature({0, 0});
  sb::Weapon* w = MakeWeapon({0, 0}, 10, 10);
  holder.hand->EquipWeapon(w);
  // Each drop is rounded by itself and added to the count: 10 to 7 adds 3, 7 to 6.5 is 0.5 and
  // adds 0, 6.5 to 5 is 1.5 and adds 2, 5 to 2.5 is 2.5 and adds 2, the refill to 10 adds nothing,
  // and 10 to 9 adds 1, which makes 8.
  struct Case { float to; int shoot; } steps[] = {{7, 3}, {6.5f, 3}, {5, 5}, {2.5f, 7}, {10, 7}, {9, 8}};
  for (auto s : steps) {
    w->SetCurrentAmmo(s.to);
    EXPECT_EQ(holder.spider->shoot, s.shoot) << "after writing " << s.to;
  }
  // Dropped, the last holder still counts the rounds of the weapon.
  holder.hand->UnEquipWeapon();
  w->SetCurrentAmmo(8);
  EXPECT_EQ(holder.spider->shoot, 9);
}

TEST_F(WeaponTest, RefillsReachOneAndAHalfForATrialWeaponOnly) {
  for (bool trial : {false, true}) {
    sb::Weapon* w = MakeWeapon({0, 0}, 10, 20);
    w->isFreeTrialWeapon = trial;
    EXPECT_FLOAT_EQ(w->currentAmmoPercent(), 1) << "a fresh copy starts full, without the trial factor";
    w->SetCurrentAmmo(3);
    float heard = -1;
    auto sub = w->OnAmmoChange.Subscribe([&](float f) { heard = f; });
    w->RestoreAmmo();
    EXPECT_FLOAT_EQ(w->CurrentAmmo(), trial ? 30 : 20);
    // The share is measured against the plain capacity of 20, so a trial refill to 30 is heard as
    // 30 / 20 = 1.5.
    EXPECT_FLOAT_EQ(heard, trial ? 1.5f : 1);
  }
}

TEST_F(WeaponTest, TakingAndDroppingSwitchLayersAndTheHoldersBodyCollisions) {
  Creature holder = MakeCreature({0, 0});
  sb::Weapon* w = MakeWeapon({20, 0});
  auto* own = w->GetComponent<eng::Collider2D>();
  auto* body = holder.body->GetComponent<eng::Collider2D>();
  int pickups = 0;
  auto sub = w->OnPickup.Subscribe([&] { ++pickups; });

  w->Equip(holder.hand);
  EXPECT_TRUE(w->equipped);
  EXPECT_EQ(w->gameObject()->layer, Layer("Weapon"));
  EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(own, body));
  w->Equip(holder.hand);
  EXPECT_EQ(pickups, 1) << "taking a held weapon again does nothing";

  w->UnEquip();
  EXPECT_FALSE(w->equipped);
  EXPECT_EQ(w->gameObject()->layer, Layer("Pickup"));
  EXPECT_FALSE(eng::Physics2D::GetIgnoreCollision(own, body));
  EXPECT_EQ(w->ownerWeaponManager.get(), holder.hand) << "the last holder is remembered";
  EXPECT_TRUE(w->CanPickUp) << "a weapon with ammunition left can be taken again";
}

TEST_F(WeaponTest, AWeaponDroppedEmptyDissolvesOnceAndGoesTwoSecondsLater) {
  Creature holder = MakeCreature({0, 0});
  // The Ref turns false once the weapon is destroyed, so it can still be asked when a raw pointer
  // would dangle.
  eng::Ref<sb::Weapon> w = MakeWeapon({20, 0});
  holder.hand->EquipWeapon(w.get());
  w->SetCurrentAmmo(0);
  holder.hand->UnEquipWeapon();
  EXPECT_TRUE(w->isDissolving());
  EXPECT_FALSE(w->CanPickUp);
  w->Disintegrate(true);  // a second call, as a death zone makes every step, changes nothing
  EXPECT_NE(w->rb2D->bodyType, eng::RigidbodyType2D::Static);
  // The two waits bracket the two seconds: the weapon is still there at 1.9 and gone by 2.1.
  Seconds(1.9f);
  ASSERT_TRUE(w);
  Seconds(0.2f);
  EXPECT_FALSE(w);
}

TEST_F(WeaponTest, FireOnAnEmptyWeaponThrowsItAway) {
  Creature holder = MakeCreature({0, 0});
  eng::Ref<sb::Weapon> w = MakeWeapon({0, 0});
  holder.hand->EquipWeapon(w.get());
  w->SetCurrentAmmo(0);
  // The trigger finds no rounds, so the hand lets go by itself: it counts one throw, and the empty
  // weapon dissolves as after a plain drop.
  holder.hand->OnFire(true);
  EXPECT_FALSE(holder.hand->equippedWeapon);
  EXPECT_EQ(holder.spider->throwWeapon, 1);
  EXPECT_TRUE(w->isDissolving());
}

TEST_F(WeaponTest, AHitPushesTheLooseWeaponAndTheHolderOfAHeldOne) {
  sb::Weapon* loose = MakeWeapon({0, 30});
  loose->Damage(sb::Hit::Of(99).Pushing({150, 0, 0}).At({0, 30, 0}));
  Step();
  EXPECT_GT(loose->rb2D->velocity().x, 0);

  Creature holder = MakeCreature({0, 0});
  sb::Weapon* held = MakeWeapon({0, 0});
  holder.hand->EquipWeapon(held);
  // Impact carries a push without damage, and a held weapon hands it on unchanged to the target on
  // its holder's body, exactly once, while staying in the hand.
  held->Impact(sb::Hit::Of(0).Pushing({100, 0, 0}));
  ASSERT_EQ(holder.bodyTarget->hits.size(), 1u);
  EXPECT_FALSE(holder.bodyTarget->hits[0].isDamage);
  EXPECT_FLOAT_EQ(holder.bodyTarget->hits[0].force.x, 100);
  EXPECT_EQ(holder.hand->equippedWeapon.get(), held);
}

TEST_F(WeaponTest, SpeedAndSpinAreLimited) {
  sb::Weapon* w = MakeWeapon({0, 0});
  Step();
  w->rb2D->SetVelocity({400, 0});
  w->rb2D->SetAngularVelocity(-9000);
  Step();
  // Halfway from 400 to 200 in the step.
  EXPECT_NEAR(w->rb2D->velocity().x, 300, 1);
  EXPECT_GE(w->rb2D->angularVelocity(), -7000.5f);
  // Halving the excess over 200 once per step leaves 200 / 2^11, about 0.1, after eleven steps,
  // well within the tolerance of 1.
  Step(10);
  EXPECT_NEAR(w->rb2D->velocity().Length(), 200, 1);
}

TEST_F(WeaponTest, AHeldWeaponWhoseHolderIsGoneGoesToo) {
  Creature holder = MakeCreature({0, 0});
  eng::Ref<sb::Weapon> w = MakeWeapon({0, 0});
  holder.hand->EquipWeapon(w.get());
  scene->Destroy(holder.hand->gameObject());
  Step(2);
  EXPECT_FALSE(w);
}

TEST_F(WeaponTest, TheLiveListFollowsWeaponsAndCountsLooseOnes) {
  auto* live = scene->CreateObject("live")->AddComponent<sb::WeaponSpawnedManager>();
  Creature holder = MakeCreature({0, 0});
  sb::Weapon* a = MakeWeapon({30, 0});
  sb::Weapon* b = MakeWeapon({60, 0});
  eng::Ref<sb::Weapon> c = MakeWeapon({90, 0});
  EXPECT_EQ(live->GetWeaponList().size(), 3u);
  // Three loose weapons are too many for another spawn; once one is held, the two left loose allow
  // it.
  EXPECT_FALSE(live->CanSpawn());
  holder.hand->EquipWeapon(a);
  EXPECT_EQ(live->GetCanPickupWeaponList(), (std::vector<sb::Weapon*>{b, c.get()}));
  EXPECT_TRUE(live->CanSpawn());
  scene->Destroy(c->gameObject());
  Step();
  EXPECT_EQ(live->GetWeaponList(), (std::vector<sb::Weapon*>{a, b}));
  // One weapon is still in the hand here, so the empty list shows that held weapons are destroyed
  // as well as loose ones.
  live->DestroyAllWeapon();
  Step();
  EXPECT_TRUE(live->GetWeaponList().empty());
}

}  // namespace
}  // namespace weapons_test
