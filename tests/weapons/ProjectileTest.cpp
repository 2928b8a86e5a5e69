// Bullets, rockets, blasts and the modular projectile.
#include "game/weapons/BulletAOE.h"
#include "game/weapons/BulletAcceleration.h"
#include "game/weapons/BulletConstantSpeed.h"
#include "game/weapons/BulletController.h"
#include "game/weapons/BulletExplosion.h"
#include "game/weapons/BulletNormal.h"
#include "engine/render/CameraRig.h"
#include "game/weapons/Explosion.h"
#include "weapons/WeaponsKit.h"

namespace weapons_test {
namespace {

class ProjectileTest : public WeaponsKit {
 protected:
  eng::Scene templates{"templates", false};

  // A bullet flying right at `speed`, made as a gun makes it.
  template <class B = sb::Bullet>
  B* Fire(Vec2 from, float speed, sb::SpiderController* shooter, float damage = 12) {
    // The object stays inactive until its layer, body, masks and power are set, so the bullet
    // becomes active with them in place. Damage, shooter and velocity follow after activation.
    eng::Object* o = scene->CreateObject("bullet");
    o->SetActive(false);
    o->layer = Layer("Bullet");
    o->transform.SetPosition(from);
    o->transform.SetRotation(-90);  // up axis to the right
    auto* rb = o->AddComponent<eng::Rigidbody2D>();
    rb->gravityScale = 0;
    auto* b = o->AddComponent<B>();
    b->worldLayerMask = Mask({"World", "Player"});
    b->playerLayerMask = Mask({"Player"});
    b->playerScanRadius = 0.5f;
    b->power = 50;
    o->SetActive(true);
    b->damage = damage;
    b->shooter = shooter;
    rb->SetVelocity({speed, 0});
    return b;
  }

  sb::Explosion* BlastTemplate(float damageRadius, float knockBackRadius, float knockBackTime = 0.3f) {
    // The template sets no damage and no owner; a rocket has to supply both to the copy it leaves.
    eng::Object* o = templates.CreateObject("blast");
    auto* e = o->AddComponent<sb::Explosion>();
    e->layers = Mask({"Player"});
    e->damageRadius = damageRadius;
    e->knockBackRadius = knockBackRadius;
    e->knockBackStrength = 10;
    e->knockBackTime = knockBackTime;
    e->destroyAfter = 1;
    o->AddComponent<eng::CameraImpulseSource>();
    return e;
  }

  // Looks in the running scene only, so the template held in `templates` is not counted.
  size_t Blasts() const { return scene->FindObjectsOfType<sb::Explosion>().size(); }
};

TEST_F(ProjectileTest, ABulletLeavesItsShootersBodyUnharmedAndHitsTheTargetOnce) {
  Creature shooter = MakeCreature({0, 0});
  StandInTarget* target = MakeTarget({60, 0});
  // The bullet starts at the shooter's own position, so it has to get out of that body before it
  // can hit anything. The `Ref` turns false if the object is destroyed, which is why it is
  // asserted before its fields are read.
  eng::Ref<sb::Bullet> b = Fire({0, 0}, 400, shooter.spider->Spider());
  Seconds(0.5f);
  EXPECT_TRUE(shooter.bodyTarget->hits.empty());
  ASSERT_EQ(target->DamageCount(), 1);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 12);
  EXPECT_EQ(target->hits[0].attacker, shooter.spider->Spider());
  EXPECT_GT(target->hits[0].force.x, 0);
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->check) << "stopped at its first hit";
  // The bullet rests near 57, short of the target's centre at 60, and not wherever its last 8-unit
  // step would have carried it.
  EXPECT_NEAR(b->transform()->position().x, 57, 1);
}

TEST_F(ProjectileTest, AShotOutlivesItsShooter) {
  Creature shooter = MakeCreature({0, 0});
  StandInTarget* target = MakeTarget({60, 0});
  Fire({0, 0}, 400, shooter.spider->Spider());
  // The shooter is destroyed before the first step, so the hit at 60 units comes when the attacker
  // no longer exists. The damage must still arrive, with a null attacker.
  scene->DestroyImmediate(shooter.spider->gameObject());  // dies and goes as the shot leaves
  Seconds(0.5f);
  ASSERT_EQ(target->DamageCount(), 1);
  EXPECT_EQ(target->hits[0].attacker, nullptr) << "no one to credit";
}

TEST_F(ProjectileTest, ASplashWiderThanTheTargetHitsItTwiceAndItsNeighbourOnce) {
  Creature shooter = MakeCreature({0, 0});
  StandInTarget* target = MakeTarget({60, 0});
  // The neighbour stands 8 units off the line of flight, so the direct hit misses it and only the
  // splash can reach it. The target takes both, which makes two hits.
  StandInTarget* neighbour = MakeTarget({60, 8});
  sb::Bullet* b = Fire({0, 0}, 400, shooter.spider->Spider());
  b->AOERadius = 8;
  Seconds(0.5f);
  EXPECT_EQ(target->DamageCount(), 2);
  EXPECT_EQ(neighbour->DamageCount(), 1);
  EXPECT_TRUE(shooter.bodyTarget->hits.empty());
}

TEST_F(ProjectileTest, LifetimesOfTheTwoProjectileKinds) {
  // Nothing stands in the way of either projectile, so only their clocks can end them.
  eng::Ref<sb::Bullet> bullet = Fire({0, 0}, 10, nullptr);
  eng::Object* o = scene->CreateObject("modular");
  o->AddComponent<eng::Rigidbody2D>()->gravityScale = 0;
  auto* c = o->AddComponent<sb::BulletController>();
  auto* mover = o->AddComponent<sb::BulletConstantSpeed>();
  eng::Ref<sb::BulletController> modular = c;
  int stops = 0;
  // Counts only stops that carry an empty hit, meaning that time ran out and nothing was struck.
  auto sub = c->onStop.Subscribe([&](const eng::RaycastHit2D& hit, Vec2) { stops += !hit; });

  // The waits add up from the shot: 1.96 s still flying, 2.06 s stopped, 2.96 s stopped but
  // present, 3.16 s gone. The plain bullet is still there at 4.76 s and gone at 5.16 s.
  Seconds(1.96f);
  EXPECT_FALSE(modular->stop);
  Seconds(0.1f);
  EXPECT_TRUE(modular->stop) << "stops after 2 s of flight";
  EXPECT_TRUE(mover->stop);
  EXPECT_EQ(stops, 1);
  Seconds(0.9f);
  EXPECT_TRUE(modular);
  Seconds(0.2f);
  EXPECT_FALSE(modular) << "gone a second after it stopped";
  Seconds(1.6f);
  EXPECT_TRUE(bullet);
  Seconds(0.4f);
  EXPECT_FALSE(bullet) << "a bullet goes 5 s after the shot";
}

TEST_F(ProjectileTest, ARocketLeavesOneBlastWhereItHitAndNoHarmOfItsOwn) {
  Creature shooter = MakeCreature({-300, 0});
  // The wall is 4 wide around x = 80, so its near face is at 78. The target at (70, 12) is off the
  // rocket's path but about 14.4 units from that face, inside the damage radius of 20.
  Ground({80, 0}, {4, 100});
  StandInTarget* near = MakeTarget({70, 12});
  auto* r = Fire<sb::BulletExplosion>({0, 0}, 600, shooter.spider->Spider(), 40);
  r->rocketExplosion = BlastTemplate(20, 30);
  Step(4);
  Seconds(0.3f);
  auto blasts = scene->FindObjectsOfType<sb::Explosion>();
  ASSERT_EQ(blasts.size(), 1u);
  Vec2 at = blasts[0]->transform()->position().xy();
  // Where the rocket had got to in the step of the hit: at most one step (12 units) on.
  EXPECT_GT(at.x, 70);
  // The near face at 78 plus one step of 600 * 0.02 = 12 units, with half a unit of slack.
  EXPECT_LE(at.x, 78 + 12.5f);
  EXPECT_EQ(blasts[0]->firedBy, shooter.spider->Spider());
  EXPECT_EQ(eng::CameraImpulses::Of(*scene).activeCount(), 1u) << "the blast shakes the camera";
  // One hit of 40, the rocket's own damage figure, shows that the blast took the figure over and
  // that the rocket added no hit of its own.
  ASSERT_EQ(near->DamageCount(), 1);
  EXPECT_FLOAT_EQ(near->hits[0].damage, 40);
  EXPECT_TRUE(near->hits[0].stun);
  EXPECT_EQ(near->hits[0].attacker, shooter.spider->Spider());
}

TEST_F(ProjectileTest, ARocketFromInsideItsShooterBlowsUpOnIt) {
  Creature shooter = MakeCreature({0, 0});
  // The same start as the plain bullet that spares its shooter, but the blast happens on the spot
  // and does not leave the shooter out.
  auto* r = Fire<sb::BulletExplosion>({0, 0}, 400, shooter.spider->Spider(), 40);
  r->rocketExplosion = BlastTemplate(20, 30);
  Seconds(0.2f);
  EXPECT_EQ(Blasts(), 1u);
  EXPECT_EQ(shooter.bodyTarget->DamageCount(), 1) << "a blast spares nobody";
}

TEST_F(ProjectileTest, TheBlastPushGrowsInverselyWithDistanceUpToAHundredfold) {
  // The push is strength * radius / distance: at 15 it is 10 * 30 / 15 = 20, twice the strength.
  // At 0.1 the factor would be 300 but is held at 100, and at distance 0 there is no direction, so
  // the push is zero.
  struct Case { float d, factor; } cases[] = {{30, 1}, {15, 2}, {0.3f, 100}, {0.1f, 100}, {0, 0}};
  for (auto k : cases) {
    Vec2 push = sb::Explosion::Push({5, 5}, {5 + k.d, 5}, 30, 10);
    EXPECT_NEAR(push.x, 10 * k.factor, 1e-3f) << "distance " << k.d;
    EXPECT_FLOAT_EQ(push.y, 0);
  }
}

TEST_F(ProjectileTest, ABlastDamagesOnceInsideItsDamageRadiusAndPushesFurther) {
  // With radii 12 and 30, the target at 10 is damaged and pushed, the one at 25 only pushed, and
  // the one at 40 is out of reach of both.
  StandInTarget* inner = MakeTarget({10, 0}, 2);
  StandInTarget* outer = MakeTarget({-25, 0}, 2);
  StandInTarget* beyond = MakeTarget({0, 40}, 2);
  scene->Instantiate(BlastTemplate(12, 30, 0.2f), Vec3(0, 0, 0));
  Seconds(0.5f);
  EXPECT_EQ(inner->DamageCount(), 1);
  EXPECT_EQ(outer->DamageCount(), 0);
  // A blast of 0.2 s spans about ten steps, less its arming delay, hence the loose bounds of 4 to
  // 11 pushes. The count depends on time and not on distance, so inner and outer agree.
  EXPECT_GT(outer->ImpactCount(), 3) << "pushed in every step while the blast lasts";
  EXPECT_LT(outer->ImpactCount(), 12);
  EXPECT_EQ(outer->ImpactCount(), inner->ImpactCount());
  EXPECT_TRUE(beyond->hits.empty());
}

TEST_F(ProjectileTest, ABlastThatEndsWithinItsArmingDelayDoesNothing) {
  StandInTarget* inner = MakeTarget({5, 0}, 2);
  // A knock-back time of 0.02 s is a single step, over before the blast is armed, so even a target
  // well inside both radii feels nothing.
  scene->Instantiate(BlastTemplate(12, 30, 0.02f), Vec3(0, 0, 0));
  Seconds(0.3f);
  EXPECT_TRUE(inner->hits.empty());
  Seconds(1);
  EXPECT_EQ(Blasts(), 0u) << "gone after its lifetime";
}

TEST_F(ProjectileTest, ModularPartsHitDirectlyAndSplashWithoutSparingTheShooter) {
  Creature shooter = MakeCreature({0, 0});
  StandInTarget* target = MakeTarget({40, 0});
  eng::Object* o = scene->CreateObject("modular");
  o->SetActive(false);
  o->transform.SetPosition(Vec2(0, 0));
  o->transform.SetRotation(-90);
  auto* rb = o->AddComponent<eng::Rigidbody2D>();
  rb->gravityScale = 0;
  auto* c = o->AddComponent<sb::BulletController>();
  c->worldLayerMask = Mask({"Player"});
  c->scanRadius = 0.5f;
  c->force = 20;
  c->damage = 7;
  o->AddComponent<sb::BulletNormal>();
  auto* aoe = o->AddComponent<sb::BulletAOE>();
  aoe->layerCheck = Mask({"Player"});
  // The splash reaches 80 units, so from a hit near the target at 40 it also covers the shooter at
  // the origin.
  aoe->radius = 80;
  auto* speed = o->AddComponent<sb::BulletAcceleration>();
  speed->maxVelocity = 500;
  speed->acceleration = 1.1f;
  o->SetActive(true);
  c->shooter = shooter.spider->Spider();
  rb->SetVelocity({200, 0});
  // One step moves the projectile only about 4 units, so the speed is read before it can reach the
  // target.
  Step();
  EXPECT_GT(rb->velocity().x, 200) << "speeds up";
  Seconds(0.5f);
  EXPECT_TRUE(c->stop);
  EXPECT_EQ(target->DamageCount(), 2) << "the direct hit and the splash";
  // The single hit comes from the splash: the direct scan, although its mask includes the layer
  // \"Player\", does not strike the shooter at the start.
  EXPECT_EQ(shooter.bodyTarget->DamageCount(), 1) << "the splash of a modular projectile spares nobody";
}

}  // namespace
}  // namespace weapons_test
