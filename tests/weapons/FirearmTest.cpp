// The firing disciplines, counted in physics steps, and what a shot does to its holder.
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BulletAcceleration.h"
#include "game/weapons/BulletExplosion.h"
#include "game/weapons/BurstGun.h"
#include "game/weapons/DamageOnParticle.h"
#include "game/weapons/FlameGun.h"
#include "game/weapons/RifleGun.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/SingleShotGun.h"
#include "game/weapons/SingleShotGunReload.h"
#include "game/weapons/TwoMuzzleGun.h"
#include "game/weapons/XGun.h"
#include "weapons/FamilyKit.h"

namespace weapons_test {
namespace {

using sb::WeaponParameterType;

class FirearmTest : public FamilyKit {
 protected:
  // The laser is created as a child of the gun inside the setup callback, which Make runs while
  // the gun is still inactive, so the pointer is already in place when the gun wakes.
  template <class T>
  T* GunWithLaser() {
    return Make<T>({0, 0}, Gun(5, 10, 2), [&](T& g) { g.laserPointer = scene->CreateObject("Laser", g.gameObject()); });
  }
};

TEST_F(FirearmTest, ARifleFiresInTheFirstStepAfterThePressThenInTheFirstStepStrictlyPastItsPeriod) {
  // Steps of 0.02 s: the period rounded up to the next whole step, never down.
  struct Case { float rate; int stepsBetween; };
  // At 0.02 s a step, rate 7 gives a period of 0.143 s, or 7.14 steps, hence 8; rate 4 gives 12.5,
  // hence 13; rate 3 gives 16.7, hence 17; rate 9 gives 5.6, hence 6. No period here falls on a
  // whole step, so float rounding cannot tip a case either way.
  for (Case c : {Case{7, 8}, Case{4, 13}, Case{3, 17}, Case{9, 6}}) {
    SCOPED_TRACE(c.rate);
    auto* rifle = Make<sb::RifleGun>({0, 0}, Gun(5, 50, c.rate));
    Step();
    rifle->Use(true);
    EXPECT_EQ(StepsUntilShot(rifle), 1);
    // Counting resumes right after the step that showed the last shot, so each result is the gap
    // between two shots.
    EXPECT_EQ(StepsUntilShot(rifle), c.stepsBetween);
    EXPECT_EQ(StepsUntilShot(rifle), c.stepsBetween);
    rifle->Use(false);
    // The 40 steps are more than twice the longest period above, so a rifle still firing would be
    // caught.
    EXPECT_EQ(StepsUntilShot(rifle, 40), -1) << "released: no more shots";
    scene->DestroyImmediate(rifle->gameObject());
  }
}

TEST_F(FirearmTest, ABurstIsThreeShotsAPressThatFinishOnTheFloorThenTheGunRests) {
  Creature holder = MakeCreature({-40, 0});
  auto* burst = Make<sb::BurstGun>({0, 0}, Gun(5, 30, 2), [](sb::BurstGun& g) { g.burstDelay = 0.11f; });
  holder.hand->EquipWeapon(burst);
  Step();
  burst->Use(true);
  // Released before a single step has run: the three shots must follow from the press alone, not
  // from a held trigger.
  burst->Use(false);
  EXPECT_EQ(StepsUntilShot(burst), 1);
  burst->Use(true);  // a press during a burst does nothing
  // Dropped mid-burst, the last shots still leave.
  holder.hand->UnEquipWeapon();
  EXPECT_EQ(StepsUntilShot(burst), 6) << "0.12 s: the first step more than 0.11 s later";
  EXPECT_EQ(StepsUntilShot(burst), 6);
  // 30 less three shots; a fourth would mean that the press made during the burst had counted.
  EXPECT_FLOAT_EQ(burst->CurrentAmmo(), 27);
  EXPECT_FALSE(burst->burstShoot);

  // Resting 1 / rate = 0.5 s: a press inside it starts nothing.
  Seconds(0.3f);
  burst->Use(true);
  // Watched for 0.6 s, well past the end of the 0.5 s rest, so this also shows that the early
  // press is not stored up and fired later.
  EXPECT_EQ(StepsUntilShot(burst, 30), -1);
  Seconds(0.3f);
  // No release came between this press and the last one, so a repeated Use(true) has to count as a
  // new press once the rest is over.
  burst->Use(true);
  EXPECT_EQ(StepsUntilShot(burst), 1);
}

TEST_F(FirearmTest, EveryReloadingGunFiresAtMostOnceASecondWhateverItsRateOfFire) {
  // Rate 20 alone would allow a shot every 0.05 s, so a gap of a full second cannot come from the
  // rate of fire. The same rows serve all four guns, which is why the charge duration is added for
  // every one.
  auto rows = Gun(5, 20, 20);
  rows.push_back(Fixed(WeaponParameterType::XGunChargeDuration, 0.5f));
  for (const char* name : {"reload", "shotgun", "rocket", "charge"}) {
    SCOPED_TRACE(name);
    sb::Weapon* w = nullptr;
    switch (name[0]) {
      // "reload" and "rocket" share their first letter, so the second one tells them apart. The
      // cast gives both branches of the conditional a common type.
      case 'r': w = name[1] == 'e' ? static_cast<sb::Weapon*>(Make<sb::SingleShotGunReload>({0, 0}, rows))
                                   : Make<sb::Rocket>({0, 0}, rows);
        break;
      case 's': w = Make<sb::Shotgun>({0, 0}, rows); break;
      default: w = Make<sb::XGun>({0, 0}, rows); break;
    }
    std::vector<float> shots;
    // Each change of ammunition is taken as one shot and stamped with the time at which it
    // happened.
    auto sub = w->OnAmmoChange.Subscribe([&](float) { shots.push_back(eng::Time::time()); });
    // Fire held down through every step for 4.5 s.
    for (int i = 0; i < 225; ++i) {
      w->Use(true);
      Step();
    }
    // Three shots give at least two gaps to compare. At one second apart, 4.5 s has room for five
    // at most: at about 0, 1, 2, 3 and 4 s.
    ASSERT_GE(shots.size(), 3u);
    EXPECT_LE(shots.size(), 5u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.0f - 1e-4f) << i;
    scene->DestroyImmediate(w->gameObject());
  }
}

TEST_F(FirearmTest, TheChargeGunFiresAboutSixTenthsAfterThePressAndHitsEachDamageableOnItsRayOnce) {
  auto rows = Gun(40, 5, 1);
  rows.push_back(Fixed(WeaponParameterType::XGunChargeDuration, 0.5f));
  auto* x = Make<sb::XGun>({0, 0}, rows, [&](sb::XGun& g) {
    g.layerMask = Mask({"Player", "World"});
    g.force = 30;
  });
  StandInTarget* near = MakeTarget({50, 0});
  StandInTarget* far = MakeTarget({250, 0});
  StandInTarget* beyond = MakeTarget({340, 0});
  // A body whose two colliders both lie on the ray is one damageable.
  eng::Object* part = scene->CreateObject("part", near->gameObject());
  part->transform.SetPosition(Vec2(56, 0));
  part->layer = Layer("Player");
  part->AddComponent<eng::CircleCollider2D>()->SetRadius(2);
  Step();

  float pressed = eng::Time::time();
  x->Use(true);
  float firedAt = -1;
  // Stops at the first hit, so the counts below belong to a single shot. If none comes within 60
  // steps (1.2 s), firedAt stays -1 and the timing check fails.
  for (int i = 0; i < 60 && firedAt < 0; ++i) {
    Step();
    if (near->DamageCount() > 0) firedAt = eng::Time::time();
  }
  EXPECT_NEAR(firedAt - pressed, 0.6f, 0.05f);
  EXPECT_EQ(near->DamageCount(), 1);
  EXPECT_EQ(far->DamageCount(), 1) << "the ray goes on through";
  EXPECT_EQ(beyond->DamageCount(), 0) << "300 units of reach";
  EXPECT_FLOAT_EQ(near->hits[0].damage, 40);
  EXPECT_NEAR(near->hits[0].force.x, 30, 1e-3);
  EXPECT_FALSE(near->hits[0].stun);
  EXPECT_FLOAT_EQ(x->CurrentAmmo(), 4);
}

TEST_F(FirearmTest, ARocketAtAcceleration50SpeedsUpByFivePercentEachStepUpToItsTop) {
  // Built in the templates scene, so the search of the running scene below can find only the fired
  // copy.
  eng::Object* rocket = templates.CreateObject("rocket");
  rocket->layer = Layer("Bullet");
  rocket->AddComponent<eng::Rigidbody2D>()->gravityScale = 0;
  rocket->AddComponent<sb::BulletExplosion>()->worldLayerMask = Mask({"World"});
  rocket->AddComponent<sb::BulletAcceleration>()->maxVelocity = 190;
  auto rows = Gun(50, 3, 1);
  rows.push_back(Fixed(WeaponParameterType::RocketAcceleration, 50));
  auto* launcher = Make<sb::Rocket>({0, 0}, rows, [&](sb::Rocket& r) {
    r._bullet = rocket;
    r.bulletSpeed = 100;
  });
  Step();
  launcher->Use(true);
  // Looked up before any step runs: the rocket exists as soon as Use returns, and its speed is
  // still the launch speed of 100.
  auto* shot = scene->FindObjectOfType<sb::BulletAcceleration>();
  ASSERT_TRUE(shot);
  // The parameter value 50 has become a factor of 1.05 applied to the speed in each step.
  EXPECT_NEAR(shot->acceleration, 1.05f, 1e-6);
  auto* body = shot->GetComponent<eng::Rigidbody2D>();
  float last = body->velocity().Length();
  EXPECT_NEAR(last, 100, 1e-3);
  // Thirteen steps take 100 to about 188.6, just under the top of 190, so the growth is still
  // unchecked in every one of them.
  for (int i = 0; i < 13; ++i) {
    Step();
    float now = body->velocity().Length();
    EXPECT_NEAR(now / last, 1.05f, 1e-3) << "step " << i;
    last = now;
  }
  // One more step of growth may overshoot the top, to about 198, hence the allowance of one factor
  // in the bound. Growing through all 18 steps would reach about 240.
  Step(5);
  EXPECT_LT(body->velocity().Length(), 190 * 1.05f + 1e-2) << "stops growing past its top";
}

TEST_F(FirearmTest, APistolsHolderFeelsTheRecoilTwiceARiflesOnce) {
  struct Case { const char* name; int pushes; };
  // Counts the pushes of one shot: at rate 1 the next shot is a second away, far beyond the two
  // steps run here. Hits logged while equipping are cleared first, and those of the shot stay on
  // the creature for the check at the end.
  auto count = [&](sb::Weapon* w, Creature& c) {
    c.hand->EquipWeapon(w);
    Step();
    c.bodyTarget->hits.clear();
    w->Use(true);
    Step(2);
    w->Use(false);
    int n = 0;
    for (auto& h : c.bodyTarget->hits) n += !h.isDamage && h.force.Length() > 0;
    return n;
  };
  int y = 0;
  auto creatureAt = [&] { y += 100; return MakeCreature({0, static_cast<float>(y)}); };
  // The declarators are evaluated in order, so a to e stand at y = 100 to 500, each level with the
  // gun it is given below.
  Creature a = creatureAt(), b = creatureAt(), c = creatureAt(), d = creatureAt(), e = creatureAt();
  EXPECT_EQ(count(Make<sb::SingleShotGun>({0, 100}, Gun(5, 9, 1, 40)), a), 2) << "pistol";
  EXPECT_EQ(count(Make<sb::RifleGun>({0, 200}, Gun(5, 9, 1, 40)), b), 1) << "rifle";
  EXPECT_EQ(count(Make<sb::TwoMuzzleGun>({0, 300}, Gun(5, 9, 1, 40)), c), 2) << "double barrel";
  EXPECT_EQ(count(Make<sb::SingleShotGunReload>({0, 400}, Gun(5, 9, 1, 40)), d), 2) << "reloading gun";
  EXPECT_EQ(count(Make<sb::Shotgun>({0, 500}, Gun(5, 9, 1, 40)), e), 2) << "shotgun";
  // The push is the recoil, against the barrel.
  for (auto& h : a.bodyTarget->hits) {
    if (h.isDamage) continue;
    EXPECT_NEAR(h.force.x, -40, 1e-3);
  }
}

TEST_F(FirearmTest, AFlameSpendsOneFixedStepOfFuelPerDrawnFrameAndCountsNoShots) {
  Creature holder = MakeCreature({-30, 0});
  auto* flame = Make<sb::FlameGun>({0, 0}, {Fixed(WeaponParameterType::Damage, 5), Fixed(WeaponParameterType::Ammo, 10),
                                             Fixed(WeaponParameterType::FlameRange, 50)});
  holder.hand->EquipWeapon(flame);
  Step();
  flame->Use(true);
  // Frames of very different length: the fuel counts frames, not seconds.
  for (double dt : {1.0 / 30, 1.0 / 144, 1.0 / 60, 0.05, 1.0 / 240}) scene->Frame(dt);
  // Five frames at 0.02 leave 9.9. The frames last about 0.111 s together, so fuel counted in
  // seconds would leave about 9.889, well outside the tolerance.
  EXPECT_NEAR(flame->CurrentAmmo(), 10 - 5 * 0.02f, 1e-4);
  flame->Use(false);
  scene->Frame(1.0 / 60);
  EXPECT_NEAR(flame->CurrentAmmo(), 10 - 5 * 0.02f, 1e-4);
  EXPECT_EQ(holder.spider->shoot, 0);
}

class ParticleDamageTest : public FamilyKit {
 protected:
  // A pellet system on a shotgun: damage set by the gun's levels.
  sb::DamageOnParticle* Pellets(sb::Shotgun** gunOut, float force) {
    auto* gun = Make<sb::Shotgun>({0, 0}, Gun(16, 6, 1), [&](sb::Shotgun& g) {
      eng::Object* p = scene->CreateObject("Pellets", g.gameObject());
      auto* ps = p->AddComponent<eng::ParticleSystem>();
      // Nothing is emitted until the gun fires, so a test sees only the pellets it asked for.
      ps->main.playOnAwake = false;
      auto* d = p->AddComponent<sb::DamageOnParticle>();
      // Only the force is set here; the damage has to come from the gun's own Damage row, 16.
      d->force = force;
      g.shotParticles = ps;
    });
    *gunOut = gun;
    return gun->shotParticles->GetComponent<sb::DamageOnParticle>();
  }
  // A collision report made by hand, with one identical event per pellet, so the callback can be
  // tested with an exact pellet count and no simulation.
  static eng::ParticleHit HitOf(eng::Object* other, int pellets) {
    eng::ParticleHit h;
    h.other = other;
    h.count = pellets;
    for (int i = 0; i < pellets; ++i) h.events.push_back({{10, 0}, {-1, 0}, {300, 0}});
    return h;
  }
};

TEST_F(ParticleDamageTest, PelletsDamageOncePerStepPerCreatureAndPushByTheirNumber) {
  sb::Shotgun* gun = nullptr;
  sb::DamageOnParticle* pellets = Pellets(&gun, 4);
  Creature holder = MakeCreature({-30, 0});
  holder.spider->damageMultiply = 2;  // outfits do not reach the pellets
  holder.hand->EquipWeapon(gun);
  StandInTarget* target = MakeTarget({20, 0});
  for (int n : {1, 5, 12}) {
    SCOPED_TRACE(n);
    target->hits.clear();
    pellets->OnParticleCollision(HitOf(target->gameObject(), n));
    ASSERT_EQ(target->DamageCount(), 1);
    // The same 16 for 1, 5 or 12 pellets, and not the 32 that the holder's multiplier of 2 would
    // give. Only the push grows: 4, 20, then 48.
    EXPECT_FLOAT_EQ(target->hits[0].damage, 16);
    EXPECT_NEAR(target->hits[0].force.x, 4.f * n, 1e-3);
    EXPECT_EQ(target->hits[0].attacker, holder.spider->Spider());
  }
  // Its own creature is never hurt by its pellets.
  holder.bodyTarget->hits.clear();
  pellets->OnParticleCollision(HitOf(holder.body, 8));
  EXPECT_EQ(holder.bodyTarget->DamageCount(), 0);
}

TEST_F(ParticleDamageTest, ARealBlastHitsATargetOnceAStepHoweverManyPelletsStrike) {
  sb::Shotgun* gun = nullptr;
  sb::DamageOnParticle* pellets = Pellets(&gun, 2);
  auto* ps = gun->shotParticles.get();
  ps->main.looping = false;
  ps->main.duration = 0.1f;
  // 600 units a second is 12 a step, so the pellets cover the 40 units to the target in about four
  // steps, well inside the 20 that are watched.
  ps->main.startSpeed = 600;
  ps->main.startLifetime = 0.5f;
  ps->main.simulationSpace = eng::ParticleSpace::World;
  // With no steady emission, the burst below is the only source of pellets.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 30, 1, 0.1f}};
  ps->shape.angle = 2;
  ps->shape.radius = 0.5f;
  ps->collision.enabled = true;
  ps->collision.collidesWith = Mask({"Player"});
  ps->collision.lifetimeLoss = 1;
  (void)pellets;
  StandInTarget* target = MakeTarget({40, 0}, 6);
  Step();
  gun->Use(true);
  int maxPerStep = 0, total = 0;
  for (int i = 0; i < 20; ++i) {
    size_t before = target->hits.size();
    Step();
    int n = 0;
    // Only entries added during this step are looked at, and pushes that carry no damage are left
    // out.
    for (size_t k = before; k < target->hits.size(); ++k) n += target->hits[k].isDamage;
    maxPerStep = std::max(maxPerStep, n);
    total += n;
  }
  EXPECT_GE(total, 1);
  EXPECT_EQ(maxPerStep, 1);
  float strongest = 0;
  for (auto& h : target->hits) strongest = std::max(strongest, h.force.x);
  EXPECT_GT(strongest, 2.f) << "several pellets in one step push harder than one";
}

TEST_F(FirearmTest, TheAimingLaserIsLitOnlyInAHandAndGoesOutForGoodOnceTheGunIsEmpty) {
  Creature holder = MakeCreature({-40, 0});
  // Generic because laserPointer is reached through the concrete gun type. The order matters: the
  // gun must be seen loose, held and empty before the refill can show that the laser stays out.
  auto check = [&](auto* gun) {
    eng::Object* laser = gun->laserPointer.get();
    Step();
    EXPECT_FALSE(laser->activeSelf()) << "loose";
    holder.hand->EquipWeapon(gun);
    Step();
    EXPECT_TRUE(laser->activeSelf()) << "held";
    gun->SetCurrentAmmo(0);
    Step();
    EXPECT_FALSE(laser->activeSelf()) << "empty";
    // Refilled, dropped and taken again, it stays dark.
    gun->SetCurrentAmmo(5);
    holder.hand->UnEquipWeapon();
    holder.hand->EquipWeapon(gun);
    Step();
    EXPECT_FALSE(laser->activeSelf()) << "refilled";
    // The holder is shared by all four guns, so its hand is emptied before this one is destroyed
    // and the next is equipped.
    holder.hand->UnEquipWeapon();
    scene->DestroyImmediate(gun->gameObject());
  };
  {
    SCOPED_TRACE("single shot");
    check(GunWithLaser<sb::SingleShotGun>());
  }
  {
    SCOPED_TRACE("rifle");
    check(GunWithLaser<sb::RifleGun>());
  }
  {
    SCOPED_TRACE("burst");
    check(GunWithLaser<sb::BurstGun>());
  }
  {
    SCOPED_TRACE("reloading");
    check(GunWithLaser<sb::SingleShotGunReload>());
  }
}

}  // namespace
}  // namespace weapons_test
