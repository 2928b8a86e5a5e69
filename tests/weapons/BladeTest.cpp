// The energy blades: meeting the ground, wear, the charged lunge, throwing and hits.
#include "engine/render/Light2D.h"
#include "game/weapons/ParticleBlade.h"
#include "game/weapons/ParticleBlade2Direction.h"
#include "weapons/FamilyKit.h"

namespace weapons_test {
namespace {

using sb::WeaponParameterType;

// Builds single and double blades with their nested field objects. BladeReliability serves as the
// blade's ammunition: hits wear it down, and the tests read it back through CurrentAmmo().
class BladeTest : public FamilyKit {
 protected:
  static constexpr float kLength = 20;
  static constexpr float kTip = 3.5f;  // the blade grows from just past the hilt's end

  // A blade pointing right from (0, 0), its field on a child with the force field on a
  // grandchild scaled six times, as the templates have it.
  template <class T = sb::ParticleBlade>
  T* Blade(Vec2 at = {0, 0}, float reliability = 10, float angle = -90) {
    return Make<T>(at,
                   {Fixed(WeaponParameterType::Damage, 30), Fixed(WeaponParameterType::BladeLength, kLength),
                    Fixed(WeaponParameterType::BladeReliability, reliability)},
                   [&](T& b) {
                     b.particleField = MakeField(b.gameObject(), 1);
                     // Only the double blade has a second field. The compile-time test keeps this
                     // assignment out of the single blade's version, where the member does not
                     // exist.
                     if constexpr (std::is_same_v<T, sb::ParticleBlade2Direction>)
                       b.particleField2 = MakeField(b.gameObject(), -1);
                     b.force = 50;
                     b.chargeRatePerSec = 100;
                     b.maxChargeTime = 1;
                     b.worldLayers = Mask({"World"});
                     eng::Object* origin = scene->CreateObject("LaserOrigin", b.gameObject());
                     // The blade's length is measured from this point. With the hilt at (0, 0)
                     // turned by -90 degrees it lies at x = 3.5, which is why the walls below are
                     // placed relative to kTip.
                     origin->transform.SetLocalPosition({0, kTip, 0});
                     b.laserOrigin = origin;
                   },
                   angle);
  }
  // A negative side turns the field by 180 degrees, so the second field points out of the other
  // end of the hilt.
  sb::ParticleField* MakeField(eng::Object* hilt, float side) {
    eng::Object* f = scene->CreateObject("Field", hilt);
    f->transform.SetLocalRotation(side > 0 ? 0 : 180);
    auto* ps = f->AddComponent<eng::ParticleSystem>();
    ps->main.playOnAwake = true;
    f->AddComponent<eng::Light2D>()->intensity = 1;
    auto* field = f->AddComponent<sb::ParticleField>();
    field->particleEmissionRate = 5;
    eng::Object* ff = scene->CreateObject("ForceField", f);
    ff->layer = Layer("EnergyField");
    ff->transform.SetLocalScale({6, 6, 1});
    ff->AddComponent<eng::BoxCollider2D>();
    field->forceField = ff->AddComponent<sb::ForceField>();
    return field;
  }
};

TEST_F(BladeTest, APointedBladeShortensToTheWallAndGrowsBackOnlyInStepsAboveHalfAUnit) {
  // The cases cover both limits. A wall 0.4 away still leaves a blade of length 1, and one 60 away
  // leaves the full 20; in between, the length equals the distance.
  struct Case { float wallAt; float length; };
  // The wall's near face `wallAt` from where the blade grows.
  for (Case c : {Case{8, 8}, Case{14.5f, 14.5f}, Case{0.4f, 1}, Case{60, kLength}}) {
    SCOPED_TRACE(c.wallAt);
    auto* blade = Blade();
    // The wall is 10 wide, so adding 5 to its centre puts the near face exactly wallAt from the
    // origin of the blade.
    eng::Object* wall = Ground({kTip + c.wallAt + 5, 0}, {10, 40});
    blade->TurnOn();
    Step(2);
    EXPECT_NEAR(blade->particleField->GetSize().y, c.length, 1e-3);
    // Wall and blade are removed at once, because the next case builds its own in the same place.
    scene->DestroyImmediate(wall);
    scene->DestroyImmediate(blade->gameObject());
  }
  auto* blade = Blade();
  // The near face is 13 - 5 = 8 from the blade's origin. Moving the wall by 0.3 would allow 8.3,
  // but the change is below half a unit and the length stays 8. Without the wall the change is 12
  // and the blade grows to 20.
  eng::Object* wall = Ground({kTip + 13, 0}, {10, 40});
  blade->TurnOn();
  Step();
  EXPECT_NEAR(blade->particleField->GetSize().y, 8, 1e-3);
  EXPECT_TRUE(blade->struggleParticles == nullptr || blade->struggleParticles->IsPlaying());
  wall->transform.SetPosition(Vec2(kTip + 13.3f, 0));
  Step();
  EXPECT_NEAR(blade->particleField->GetSize().y, 8, 1e-3) << "a change of 0.3 is let go";
  scene->DestroyImmediate(wall);
  Step();
  EXPECT_NEAR(blade->particleField->GetSize().y, kLength, 1e-3);
}

// The hits carry no damage, so it is their number that wears the blade. Five of them leave 5 of
// 10, and the length becomes 20 * 6 / 10 = 12, one share more than the 0.5 that
// currentAmmoPercent() reports.
TEST_F(BladeTest, EachHitTakenShortensTheBladeToItsShareOfReliability) {
  auto* blade = Blade({0, 0}, 10);
  blade->TurnOn();
  for (int i = 0; i < 5; ++i) blade->Impact(sb::Hit::Of(0).Pushing({1, 0, 0}));
  Step();
  EXPECT_FLOAT_EQ(blade->CurrentAmmo(), 5);
  EXPECT_NEAR(blade->particleField->GetSize().y, kLength * 6 / 10, 1e-3);
  EXPECT_FLOAT_EQ(blade->currentAmmoPercent(), 0.5f);
}

TEST_F(BladeTest, ATapStillChargesForAFifthOfASecondThenLungesTheHolderAlongTheBlade) {
  Creature holder = MakeCreature({-30, 0});
  auto* blade = Blade();
  holder.hand->EquipWeapon(blade);
  Step();
  ASSERT_TRUE(blade->particleField->IsOn());
  // Whatever the body recorded while equipping is dropped, so the single impact expected below is
  // the lunge.
  holder.bodyTarget->hits.clear();
  blade->Use(true);
  // The release comes before any step has run, so the charge seen afterwards is the minimum one of
  // 0.2 s. The looks at 0.1 s and 0.24 s lie on either side of it.
  blade->Use(false);
  Seconds(0.1f);
  EXPECT_NE(blade->holdOffset, Vec2(10, 0)) << "still charging";
  EXPECT_TRUE(holder.bodyTarget->hits.empty());
  Seconds(0.14f);
  EXPECT_EQ(blade->holdOffset, Vec2(10, 0)) << "thrust forward";
  ASSERT_EQ(holder.bodyTarget->ImpactCount(), 1);
  // Charge of 0.2 s at 100 a second, plus the blade's own force, along the blade.
  Vec3 push = holder.bodyTarget->hits[0].force;
  // 0.2 s at 100 a second give 20, and the blade's own force adds 50. The tolerance of 2.5 allows
  // for one step more or less, which is worth 2.
  EXPECT_NEAR(push.x, 20 + 50, 2.5f);
  EXPECT_NEAR(push.y, 0, 1);
  EXPECT_NEAR(blade->particleField->force, 50 + 20, 2.5f) << "the lunge boosts the push";
  // The lunge starts at about 0.2 s and its boost lasts 0.8 s, so it has ended by this point, 1.14
  // s after the press.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(blade->particleField->force, 50) << "back to normal after 0.8 s";
  EXPECT_TRUE(blade->_readyForAbilities);
}

TEST_F(BladeTest, AThrownBladeStaysLitForThreeSecondsADroppedOneGoesDarkAtOnce) {
  Creature holder = MakeCreature({-30, 0});
  auto* thrown = Blade();
  holder.hand->EquipWeapon(thrown);
  Step();
  holder.hand->ThrowWeapon();
  // The two looks, at 2.9 s and 3.1 s, bracket the three seconds. The dropped blade below is
  // checked without a step in between, so dropping has to switch it off directly.
  Seconds(2.9f);
  EXPECT_TRUE(thrown->particleField->IsOn());
  Seconds(0.2f);
  EXPECT_FALSE(thrown->particleField->IsOn());

  Creature other = MakeCreature({300, 0});
  auto* dropped = Blade({330, 0});
  other.hand->EquipWeapon(dropped);
  Step();
  other.hand->UnEquipWeapon();
  EXPECT_FALSE(dropped->particleField->IsOn());
}

TEST_F(BladeTest, AThrownBladeHurtsWhatItTouchesStunning) {
  Creature holder = MakeCreature({-30, 0});
  auto* blade = Blade();
  holder.hand->EquipWeapon(blade);
  Step();
  holder.hand->ThrowWeapon();
  // The target is created after the throw, in the path of the blade, so the blade strikes it in
  // flight and not while held.
  StandInTarget* victim = MakeTarget({12, 0}, 3);
  Step(5);
  // This must hold before the search below is used: without a damaging hit, find_if would return
  // the end and `hit` could not be read.
  ASSERT_GE(victim->DamageCount(), 1);
  auto hit = std::find_if(victim->hits.begin(), victim->hits.end(), [](auto& h) { return h.isDamage; });
  EXPECT_FLOAT_EQ(hit->damage, 30);
  EXPECT_TRUE(hit->stun);
  // The blade has left the hand by now, yet the hit must still be credited to the creature that
  // threw it.
  EXPECT_EQ(hit->attacker, holder.spider->Spider());
}

TEST_F(BladeTest, StunningHitsOnAHeldBladeNeverDisarmItsHolder) {
  for (bool twoWays : {false, true}) {
    SCOPED_TRACE(twoWays);
    // The second pair stands 200 units away, clear of the holder and blade left over from the
    // first pass.
    Creature holder = MakeCreature({twoWays ? 200.f : 0.f, 0});
    sb::ParticleBlade* blade = twoWays ? Blade<sb::ParticleBlade2Direction>({twoWays ? 230.f : 30.f, 0})
                                       : Blade({30, 0});
    holder.hand->EquipWeapon(blade);
    Step();
    blade->Damage(sb::Hit::Of(99).Pushing({500, 0, 0}).At({30, 0, 0}).Stunning().Critical().Tearing());
    blade->Impact(sb::Hit::Of(0).Pushing({500, 0, 0}).At({30, 0, 0}).Stunning());
    Step();
    EXPECT_EQ(holder.hand->equippedWeapon.get(), blade);
    // Each hit costs one point whatever its strength, so the damage of 99 and the plain push
    // together take 10 down to 8.
    EXPECT_FLOAT_EQ(blade->CurrentAmmo(), 8);
    for (auto& h : holder.bodyTarget->hits) EXPECT_FALSE(h.stun);
  }
}

TEST_F(BladeTest, TheDoubleBladeSpinsWhileFireIsHeldAlternatingWithEachPress) {
  Creature holder = MakeCreature({-30, 0});
  auto* blade = Blade<sb::ParticleBlade2Direction>();
  holder.hand->EquipWeapon(blade);
  Step();
  EXPECT_TRUE(blade->particleField->IsOn());
  EXPECT_TRUE(blade->particleField2->IsOn());
  // Adds up the signed turn of the aim step by step. Each step's turn is small enough for
  // SignedAngle to give its true direction, and the sign of the sum tells which way the blade
  // spun.
  auto turnOver = [&](int steps) {
    Vec2 before = holder.hand->TargetDirection;
    float total = 0;
    for (int i = 0; i < steps; ++i) {
      Step();
      Vec2 now = holder.hand->TargetDirection;
      total += Vec2::SignedAngle(before, now);
      before = now;
    }
    return total;
  };
  blade->Use(true);
  float first = turnOver(4);
  blade->Use(false);
  blade->Use(true);
  float second = turnOver(4);
  blade->Use(false);
  // The spin is 25 to 30 degrees a step, so four steps turn the aim by 100 to 120 degrees.
  EXPECT_GE(std::fabs(first), 4 * 25 - 1e-2);
  EXPECT_LE(std::fabs(first), 4 * 30 + 1e-2);
  // Turns in opposite directions have opposite signs, which makes their product negative.
  EXPECT_LT(first * second, 0) << "the sense flips with each press";
  EXPECT_NEAR(turnOver(3), 0, 1e-4) << "released: no spin";
}

}  // namespace
}  // namespace weapons_test
