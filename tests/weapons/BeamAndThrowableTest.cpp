// The laser cannon's beam and cooling, the grenade's fuse and the mine's life.
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/LaserCannon.h"
#include "game/weapons/Mine.h"
#include "game/weapons/PickupEffects.h"
#include "weapons/FamilyKit.h"

namespace weapons_test {
namespace {

using sb::WeaponParameterType;

// Builds its cannon wholly in code, with the parameters, line renderer and muzzle object the beam
// works with. The tests advance the scene at 50 steps a second, so a beam's duration can be
// checked as a number of hits.
class BeamTest : public FamilyKit {
 protected:
  sb::LaserCannon* Cannon(Vec2 at, float ammo = 2, float laserTime = 1) {
    return Make<sb::LaserCannon>(at,
                                 {Fixed(WeaponParameterType::Damage, 3), Fixed(WeaponParameterType::Ammo, ammo),
                                  Fixed(WeaponParameterType::LaserTime, laserTime),
                                  Fixed(WeaponParameterType::Recoil, 5)},
                                 [&](sb::LaserCannon& c) {
                                   c.laserColliderLayers = Mask({"Player", "World"});
                                   c.beamWidth = 4;
                                   c.beamPower = 20;
                                   c.laserLine = c.gameObject()->AddComponent<eng::LineRenderer>();
                                   // The muzzle sits 4 units along the cannon's own y axis. The
                                   // cannon lies pointing right, so for one at the origin the beam
                                   // starts at x = 4.
                                   eng::Object* muzzle = scene->CreateObject("Muzzle", c.gameObject());
                                   muzzle->transform.SetLocalPosition({0, 4, 0});
                                   c.point = muzzle;
                                 });
  }
};

// One press followed at once by a release must still give the full second of beam. After 1.2 s the
// beam has been over for about 0.2 s, so the hit count is final and the cooling has begun.
TEST_F(BeamTest, TheBeamDamagesAndStunsInEveryStepThenCoolsASecondBeforeTheNextOne) {
  auto* cannon = Cannon({0, 0}, 2, 1);
  StandInTarget* target = MakeTarget({60, 0});
  Step();
  cannon->Use(true);
  cannon->Use(false);
  Seconds(1.2f);
  // 1 s of beam at 50 steps a second.
  EXPECT_NEAR(target->DamageCount(), 50, 1);
  for (auto& h : target->hits) {
    // The target records pushes as well as damage, so entries that are not damage are skipped
    // before the values are checked.
    if (!h.isDamage) continue;
    EXPECT_TRUE(h.stun);
    EXPECT_FLOAT_EQ(h.damage, 3);
    EXPECT_NEAR(h.force.x, 20, 1e-3);
  }
  EXPECT_FALSE(cannon->BeamShown());
  EXPECT_NEAR(cannon->_beamEnd.x, 57, 0.5f) << "the beam ends at the first collider";

  // Cooling until 1 s after the beam: a press in it does nothing.
  cannon->Use(true);
  Seconds(0.5f);
  cannon->Use(true);
  // The first shot took the ammunition from 2 to 1. The presses at about 1.2 s and 1.7 s fall
  // inside the cooling, which runs from about 1 s to 2 s, and must cost nothing.
  EXPECT_FLOAT_EQ(cannon->CurrentAmmo(), 1);
  Seconds(0.4f);
  // By now about 2.1 s have passed since the first shot, just beyond the cooling, so this press
  // fires and uses the last round.
  cannon->Use(true);
  Step();
  EXPECT_FLOAT_EQ(cannon->CurrentAmmo(), 0);
  EXPECT_TRUE(cannon->BeamShown());
}

TEST_F(BeamTest, WithNothingInFrontTheBeamReachesAThousandUnits) {
  auto* cannon = Cannon({0, 0});
  Step();
  cannon->Use(true);
  Step(2);
  // The muzzle's 4 units plus a reach of 1000 give 1004.
  EXPECT_NEAR(cannon->_beamEnd.x, 1004, 1e-2);
}

// The beam is timed by the cannon and not by the hand: 0.3 s are fired while held and the rest of
// the second must follow on the floor. The target appears only after the drop, so all its hits
// come from the loose cannon.
TEST_F(BeamTest, ACannonDroppedInTheMiddleOfItsBeamFiresOnFromTheFloor) {
  Creature holder = MakeCreature({-20, 0});
  auto* cannon = Cannon({0, 0}, 2, 1);
  holder.hand->EquipWeapon(cannon);
  Step();
  cannon->Use(true);
  Seconds(0.3f);
  holder.hand->UnEquipWeapon();
  // The cannon is turned to point right again on both the transform and the rigid body, and its
  // spin is stopped. Otherwise the drop could leave the beam sweeping past the target.
  cannon->transform()->SetRotation(-90);
  cannon->rb2D->SetRotation(-90);
  cannon->rb2D->SetAngularVelocity(0);
  StandInTarget* target = MakeTarget({60, 0});
  Seconds(0.4f);
  // 0.4 s are 20 steps; 15 hits leave some room for the cannon moving as it lies loose.
  EXPECT_GE(target->DamageCount(), 15);
  EXPECT_TRUE(cannon->BeamShown());
  // This brings the total to 1.2 s, past the 1 s of beam.
  Seconds(0.5f);
  EXPECT_FALSE(cannon->BeamShown()) << "until the beam time is over";
  EXPECT_FALSE(holder.bodyTarget->DamageCount()) << "never the holder's own body";
}

// Shared set-up for grenades and mines. Each is given its own blast template, and the tests follow
// the result by counting the explosions in the running scene.
class ThrowableTest : public FamilyKit {
 protected:
  // The template is made in `templates` and not in the running scene, so Blasts() stays at 0 until
  // a weapon really goes off.
  eng::Object* BlastTemplate() {
    eng::Object* o = templates.CreateObject("blast");
    auto* e = o->AddComponent<sb::Explosion>();
    e->damage = 70;
    e->layers = Mask({"Player"});
    e->damageRadius = 20;
    e->knockBackRadius = 30;
    e->knockBackStrength = 10;
    e->knockBackTime = 0.2f;
    e->destroyAfter = 1;
    return o;
  }
  sb::Grenade* MakeGrenade(Vec2 at, float fuse = 2) {
    eng::Object* blast = BlastTemplate();
    return Make<sb::Grenade>(at, {Fixed(WeaponParameterType::Damage, 70)}, [&](sb::Grenade& g) {
      g.explosion = blast;
      g.armTime = fuse;
    });
  }
  // Short times keep the tests quick: 0.5 s from sticking to going live, then 0.3 s from being
  // triggered to the blast. The sensor is a trigger circle of radius 10 on a child object,
  // separate from the collider the mine sticks with.
  sb::Mine* MakeMine(Vec2 at) {
    eng::Object* blast = BlastTemplate();
    return Make<sb::Mine>(at, {Fixed(WeaponParameterType::Damage, 70)}, [&](sb::Mine& m) {
      m.explosion = blast;
      m.armTime = 0.5f;
      m.explodeDelay = 0.3f;
      m.triggerOnLayers = Mask({"Player"});
      eng::Object* sensor = scene->CreateObject("Sensor", m.gameObject());
      auto* c = sensor->AddComponent<eng::CircleCollider2D>();
      c->SetRadius(10);
      c->SetIsTrigger(true);
      m.triggerCollider = c;
    });
  }
  // Counts blast objects present at this moment, not all that ever happened. Tests that expect a
  // total must look while the earlier blasts still exist.
  size_t Blasts() const { return scene->FindObjectsOfType<sb::Explosion>().size(); }
};

// The 2 s fuse is bracketed by looking at 1.9 s and 2.1 s after the press.
TEST_F(ThrowableTest, AGrenadeArmedAndKeptInTheHandBlowsUpThereAfterItsFuse) {
  Creature holder = MakeCreature({0, 0});
  auto* grenade = MakeGrenade({8, 0}, 2);
  holder.hand->EquipWeapon(grenade);
  Step();
  grenade->Use(true);
  EXPECT_FALSE(grenade->CanPickUp);
  Seconds(1.9f);
  EXPECT_EQ(Blasts(), 0u);
  Seconds(0.2f);
  EXPECT_EQ(Blasts(), 1u);
  EXPECT_FALSE(holder.hand->equippedWeapon) << "the hand is empty";
  // The blast gets a few steps to reach the holder's body before the damage is read.
  Step(3);
  EXPECT_GE(holder.bodyTarget->DamageCount(), 1) << "and hurt";
  EXPECT_EQ(scene->FindObjectsOfType<sb::Grenade>().size(), 0u);
}

// The fuse is set to 5 s, far longer than the test runs, so a blast here can come only from the
// strikes and not from the time running out.
TEST_F(ThrowableTest, AStruckGrenadeArmsAndASecondStrikeBlowsItUp) {
  auto* grenade = MakeGrenade({0, 0}, 5);
  Step();
  grenade->Impact(sb::Hit::Of(0).Pushing({10, 0, 0}));
  EXPECT_TRUE(grenade->_armed);
  Step();
  EXPECT_EQ(Blasts(), 0u);
  grenade->Impact(sb::Hit::Of(0).Pushing({10, 0, 0}));
  Step();
  EXPECT_EQ(Blasts(), 1u);

  // Placed 200 units away, well outside the first blast's radii of 20 and 30, so that blast cannot
  // set this one off. The expected count of 2 includes the first blast, which is still in the
  // scene.
  auto* damaged = MakeGrenade({200, 0}, 5);
  Step();
  damaged->Damage(sb::Hit::Of(1));
  Step();
  EXPECT_EQ(Blasts(), 2u) << "a damaging hit blows it up at once";
}

// The grenade goes off when it is no longer in the hand, so its end must not empty a hand that has
// since taken another weapon. The 0.5 s fuse runs out within the 0.7 s wait.
TEST_F(ThrowableTest, AThrownGrenadeLeavesTheWeaponItsThrowerTookSinceInTheHand) {
  Creature holder = MakeCreature({0, 0});
  auto* grenade = MakeGrenade({8, 0}, 0.5f);
  holder.hand->EquipWeapon(grenade);
  Step();
  grenade->Use(true);
  holder.hand->ThrowWeapon();
  sb::Weapon* next = MakeWeapon({0, 300});
  holder.hand->EquipWeapon(next);
  Seconds(0.7f);
  EXPECT_EQ(Blasts(), 1u);
  EXPECT_EQ(holder.hand->equippedWeapon.get(), next);
}

TEST_F(ThrowableTest, AThrownWeaponPassesOutOfItsThrowersBodyAtFullSpeedThenMeetsItAgain) {
  Creature thrower = MakeCreature({0, 0});
  sb::Weapon* w = MakeWeapon({3, 0});
  thrower.hand->EquipWeapon(w);
  Step();
  // Thrown from the body's middle: leaving the hand, it must not be stopped by that body.
  w->rb2D->SetPosition({0, 0});
  thrower.hand->TargetDirection = {1, 0};
  thrower.hand->ThrowWeapon();
  // Read before any step has run, this is the speed given by the throw itself. One step later it
  // may differ by 5% at most, which a contact with the body would break.
  float speed = w->rb2D->velocity().Length();
  ASSERT_GT(speed, 10);
  Step();
  EXPECT_NEAR(w->rb2D->velocity().Length(), speed, speed * 0.05f);
  auto* own = w->GetComponent<eng::Collider2D>();
  auto* body = thrower.body->GetComponent<eng::Collider2D>();
  EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(own, body)) << "still on its way out";
  Seconds(0.3f);
  EXPECT_GT(w->transform()->position().x, 8);
  EXPECT_FALSE(eng::Physics2D::GetIgnoreCollision(own, body)) << "out of the body: solid to it again";
}

// A creature whose leg hangs from the creature itself rather than from the object the hand
// knows as its body: a throw passes through every part of its thrower, not only the body.
TEST_F(ThrowableTest, AThrowPassesThroughItsThrowersLegsAndAMineNeverSticksToThem) {
  // legAt and legSize are the centre and full size of the leg's box, and direction is the way of
  // the throw, straight at it. The box at (10, 0) sized 3 x 14, for example, covers x from 8.5 to
  // 11.5 across a throw to the right.
  struct Case {
    const char* name;
    bool mine;
    Vec2 legAt, legSize, direction;
  };
  // An ASSERT that fails in here returns from the lambda alone, so the loop below still goes on to
  // the next case.
  auto run = [&](const Case& k) {
    Creature thrower = MakeCreature({0, 0});
    thrower.hand->throwForce = 150;
    eng::Object* leg = scene->CreateObject("Leg", thrower.spider->gameObject());
    leg->layer = Layer("Leg");
    leg->transform.SetPosition(k.legAt);
    auto* legCollider = leg->AddComponent<eng::BoxCollider2D>();
    legCollider->SetSize(k.legSize);
    sb::Weapon* w = k.mine ? static_cast<sb::Weapon*>(MakeMine({3, 0})) : MakeWeapon({3, 0});
    thrower.hand->EquipWeapon(w);
    Step();
    w->rb2D->SetPosition({0, 0});
    thrower.hand->TargetDirection = k.direction;
    // An empty mine is thrown by the very press that arms it.
    if (k.mine) w->Use(true);
    // A mine has already left the hand through the press above, so only the plain weapon still
    // needs throwing.
    if (thrower.hand->equippedWeapon) thrower.hand->ThrowWeapon();
    ASSERT_FALSE(w->equipped);
    float speed = w->rb2D->velocity().Length();
    ASSERT_GT(speed, 10);
    // Half a second takes it through the leg and well beyond.
    for (int i = 1; i <= 25; ++i) {
      Step();
      ASSERT_NEAR(w->rb2D->velocity().Length(), speed, speed * 0.05f) << "after " << i << " steps";
      if (k.mine) {
        ASSERT_FALSE(static_cast<sb::Mine*>(w)->IsStuck()) << "after " << i << " steps";
      }
    }
    EXPECT_FALSE(eng::Physics2D::GetIgnoreCollision(w->GetComponent<eng::Collider2D>(), legCollider))
        << "out of the leg: solid to it again";
    // The dot product is the distance travelled along the throw, whichever way that points: a mine
    // at (0, -20) thrown down gives 20. The leg's far side is at 11.5, so 16 means clear of it.
    EXPECT_GT(eng::Vec2::Dot(w->GetPosition(), k.direction), 16);
    // Both cases play out around the origin, so the first thrower and weapon must be gone before
    // the second case starts.
    scene->Destroy(thrower.spider->gameObject());
    scene->Destroy(w->gameObject());
    Step();
  };
  for (const Case& k : {Case{"a weapon thrown across a leg", false, {10, 0}, {3, 14}, {1, 0}},
                        Case{"a mine thrown down onto a leg", true, {0, -10}, {14, 3}, {0, -1}}}) {
    SCOPED_TRACE(k.name);
    run(k);
  }
}

// Follows one mine through its whole life: armed, loose, stuck, live, triggered and exploded. Each
// stage starts from the state the one before it left, so the order matters.
TEST_F(ThrowableTest, AMineSticksToWhatItHitsButNotToItsThrowerGoesLiveAndBlowsUpNearACreature) {
  Creature thrower = MakeCreature({0, 0});
  auto* mine = MakeMine({6, 0});
  thrower.hand->EquipWeapon(mine);
  Step();
  mine->Use(true);
  thrower.hand->UnEquipWeapon();
  // Pushed into its thrower's own body: it does not stick.
  mine->transform()->SetPosition(Vec2(4.5f, 0));
  mine->rb2D->SetPosition({4.5f, 0});
  mine->rb2D->SetVelocity({-50, 0});
  Step(5);
  EXPECT_FALSE(mine->IsStuck());
  EXPECT_TRUE(mine->CanPickUp);

  // Thrown against a wall, it sticks there and cannot be taken.
  mine->rb2D->SetPosition({60, 0});
  mine->rb2D->SetVelocity({200, 0});
  Ground({80, 0}, {10, 60});
  Seconds(0.3f);
  // The wall's near face is at x = 75, 15 units from the mine. At 200 units a second it gets there
  // within 0.08 s, so at 0.3 s it has been stuck for less than the 0.5 s it needs to go live.
  ASSERT_TRUE(mine->IsStuck());
  EXPECT_FALSE(mine->CanPickUp);
  EXPECT_TRUE(mine->GetComponent<eng::FixedJoint2D>());
  EXPECT_FALSE(mine->_active);
  Seconds(0.5f);
  EXPECT_TRUE(mine->_active) << "live half a second after sticking";
  EXPECT_TRUE(mine->triggerCollider->enabled());

  // A creature comes near: the blast follows after the delay.
  StandInTarget* passer = MakeTarget({mine->transform()->position().x - 12, 0}, 3);
  // The passer's centre is 12 units away, beyond the sensor's radius of 10, so it is the edge of
  // its body that sets off the mine.
  Step(2);
  EXPECT_TRUE(mine->_triggered);
  EXPECT_EQ(Blasts(), 0u);
  Seconds(0.35f);
  EXPECT_EQ(Blasts(), 1u);
  Step(3);
  EXPECT_GE(passer->DamageCount(), 1);
}

// The creature is in place before the sensor goes live, so nothing enters the reach afterwards.
// The mine has to find what is already there, even when the bodies are asleep.
TEST_F(ThrowableTest, ACreatureAlreadyRestingInReachSetsOffAMineAsItGoesLive) {
  auto* mine = MakeMine({60, 0});
  // Two seconds of arming leave the bodies time to come to rest. With the 0.3 s delay the blast is
  // due about 2.3 s after sticking, well inside the 3 s wait.
  mine->armTime = 2;
  StandInTarget* sleeper = MakeTarget({66, 8}, 3);
  Ground({80, 0}, {10, 60});
  Step();
  mine->Use(true);
  mine->rb2D->SetVelocity({200, 0});
  Seconds(0.2f);
  ASSERT_TRUE(mine->IsStuck());
  // The mine is destroyed by its blast, so the raw pointer must not be used after the wait. The
  // Ref can still be tested and turns false once the mine is gone.
  eng::Ref<sb::Mine> live = mine;
  // Everything lies still long enough to fall asleep before the mine goes live.
  Seconds(3);
  EXPECT_FALSE(live) << "blown up";
  EXPECT_GE(sleeper->DamageCount(), 1);
}

TEST_F(ThrowableTest, AMineStuckToACreatureRidesWithItAndGoesOffOnItWhenLive) {
  auto* mine = MakeMine({0, 0});
  Step();
  mine->Use(true);
  StandInTarget* victim = MakeTarget({12, 0}, 4);
  mine->rb2D->SetVelocity({150, 0});
  Seconds(0.2f);
  ASSERT_TRUE(mine->IsStuck());
  auto* rb = victim->GetComponent<eng::Rigidbody2D>();
  float startY = mine->transform()->position().y;
  rb->SetVelocity({0, 80});
  // 0.25 s at 80 units a second are 20 units. Only 0.45 s have passed since the launch, less than
  // the 0.5 s arming time, so the ride is measured before the mine can go off.
  Seconds(0.25f);
  EXPECT_GT(mine->transform()->position().y - startY, 14) << "carried along 20 units";
  EXPECT_LT(eng::Vec2::Distance(mine->transform()->position().xy(), rb->position()), 10);
  EXPECT_FALSE(mine->CanPickUp);
  // The body it is fixed to is never reported to its trigger, yet stands in its reach.
  rb->SetVelocity({});
  eng::Ref<sb::Mine> live = mine;
  // This ends 1.15 s after the launch. Sticking within 0.08 s, arming for 0.5 s and the 0.3 s
  // delay add up to less than 0.9 s.
  Seconds(0.7f);
  EXPECT_FALSE(live) << "blown up";
  EXPECT_GE(victim->DamageCount(), 1);
}

}  // namespace
}  // namespace weapons_test

namespace weapons_test {
namespace {

// Supplies a weapon that carries a pickup marker, for checking both how it falls and when its
// indicator plays.
class MarkerTest : public FamilyKit {
 protected:
  // A weapon with a floating marker; the marker's indicator is a particle system.
  sb::Weapon* Marked(Vec2 at, float floatForce) {
    return Make<sb::Weapon>(at, {Fixed(WeaponParameterType::Damage, 5), Fixed(WeaponParameterType::Ammo, 3)},
                            [&](sb::Weapon& w) {
                              // The body is looked up here because the next line already writes
                              // through rb2D.
                              w.rb2D = w.GetComponent<eng::Rigidbody2D>();
                              w.rb2D->gravityScale = 1;
                              eng::Object* m = scene->CreateObject("Marker", w.gameObject());
                              auto* fx = m->AddComponent<sb::PickupEffects>();
                              eng::Object* ind = scene->CreateObject("Indicator", m);
                              fx->particleIndicator = ind->AddComponent<eng::ParticleSystem>();
                              // The particle system must not start by itself, or the indicator
                              // would seem to play without the marker having decided it.
                              fx->particleIndicator->main.playOnAwake = false;
                              fx->floatForce = floatForce;
                            });
  }
};

TEST_F(MarkerTest, ADroppedWeaponFallsSlowedAndSpinningAndShowsItsMarkerOnlyWhileLooseWithAmmunition) {
  // The plain weapon beside it is the measure for the braked fall. At 250 units a second squared,
  // free fall covers about 31 units in half a second, which leaves ample room for a gap of 10.
  eng::PhysicsWorld::Of(*scene).SetGravity({0, -250});
  sb::Weapon* floating = Marked({0, 0}, 120);
  sb::Weapon* plain = MakeWeapon({100, 0});
  plain->rb2D->gravityScale = 1;
  Seconds(0.5f);
  EXPECT_GT(floating->transform()->position().y, plain->transform()->position().y + 10) << "braked";
  EXPECT_GT(std::fabs(floating->rb2D->angularVelocity()), 10) << "and spinning";
  auto* indicator = floating->_pickupEffects->particleIndicator.get();
  EXPECT_TRUE(indicator->IsPlaying());

  // A hit ends the floating for good.
  floating->Impact(sb::Hit::Of(0).Pushing({1, 0, 0}));
  EXPECT_FALSE(floating->_pickupEffects->_floatWeapon);

  Creature holder = MakeCreature({0, -200});
  holder.hand->EquipWeapon(floating);
  Step();
  EXPECT_FALSE(indicator->IsPlaying()) << "held";
  holder.hand->UnEquipWeapon();
  Step();
  EXPECT_TRUE(indicator->IsPlaying()) << "loose again";
  // The weapon is loose at this point, so the empty magazine alone must be what stops the
  // indicator.
  floating->SetCurrentAmmo(0);
  Step();
  EXPECT_FALSE(indicator->IsPlaying()) << "empty";
}

}  // namespace
}  // namespace weapons_test
