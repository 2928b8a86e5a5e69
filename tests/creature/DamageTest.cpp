// Hits, stuns, death and the stuck check on the shipped creature.
#include <cmath>

#include "engine/render/CameraRig.h"
#include "game/control/CameraEffects.h"
#include "game/creature/SpiderPart.h"
#include "tests/creature/CreatureFixture.h"

namespace creature_test {
namespace {

using eng::Vec3;

class Damage : public CreatureScene {
 protected:
  sb::SpiderPart* Head(sb::SpiderController* c) {
    for (auto* p : c->gameObject()->GetComponentsInChildren<sb::SpiderPart>())
      if (p->isHead) return p;
    return nullptr;
  }
  sb::SpiderPart* Leg(sb::SpiderController* c) {
    eng::Object* o = c->gameObject()->FindChild("Body/Leg1/Leg1_b");
    return o ? o->GetComponent<sb::SpiderPart>() : nullptr;
  }
};

TEST_F(Damage, HeadHitIsCriticalAndCountsAHeadshot) {
  Floor();
  sb::SpiderController* victim = Standing({0, 10});
  sb::SpiderController* attacker = Standing({100, 10});
  sb::SpiderHealthSystem& h = *victim->health;
  sb::SpiderPart* head = Head(victim);
  ASSERT_NE(head, nullptr);
  head->Damage(sb::Hit::Of(10).From(attacker));
  EXPECT_EQ(attacker->stat.headshot, 1);
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 85);
  EXPECT_FLOAT_EQ(attacker->stat.damage, 15);
}

TEST_F(Damage, OnlyTheFirstHitOfAFrameCounts) {
  Floor();
  sb::SpiderController* c = Standing();
  sb::SpiderHealthSystem& h = *c->health;
  h.Damage(sb::Hit::Of(10));
  h.Damage(sb::Hit::Of(30));
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 90);
  scene.Frame(1.0 / 60);  // the next frame takes hits again
  h.Damage(sb::Hit::Of(30));
  EXPECT_FLOAT_EQ(h.CurrentHealth(), 60);
}

// A limb passes a tenth of the force on; the stun lasts |force| / 1000 seconds of it.
TEST_F(Damage, StunLastsForceOverAThousandSeconds) {
  Floor();
  sb::SpiderController* c = Standing();
  sb::SpiderHealthSystem& h = *c->health;
  Leg(c)->Damage(sb::Hit::Of(5).Pushing({0, 3000, 0}).Stunning());
  EXPECT_TRUE(h.stunned);
  EXPECT_TRUE(c->_stunned);
  Step(Steps(0.28f));
  EXPECT_TRUE(h.stunned);
  Step(Steps(0.06f));
  EXPECT_FALSE(h.stunned);
  EXPECT_FALSE(c->_stunned);
}

TEST_F(Damage, DeathBreaksTheCreatureApartOnceAndRemovesItLater) {
  Floor();
  sb::SpiderController* victim = Standing({0, 10});
  sb::SpiderController* attacker = Standing({100, 10});
  int deaths = 0;
  sb::SpiderController* credited = nullptr;
  auto sub = victim->OnSpiderDie.Subscribe([&](sb::SpiderController*, sb::SpiderController* by) {
    ++deaths;
    credited = by;
  });
  victim->health->_currentHealth = 10;
  victim->health->Damage(sb::Hit::Of(50).From(attacker));
  scene.Frame(1.0 / 60);
  victim->health->Damage(sb::Hit::Of(50).From(attacker));
  victim->health->Die({}, attacker);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(credited, attacker);
  EXPECT_EQ(attacker->stat.kill, 1);
  EXPECT_FLOAT_EQ(attacker->stat.damage, 50);
  EXPECT_FLOAT_EQ(attacker->stat.killWhileAir, 0);  // no weapon in hand
  // Apart: the hips are loose and every collider left the fight.
  for (auto* hinge : victim->body->gameObject()->GetComponents<eng::HingeJoint2D>()) EXPECT_FALSE(hinge->enabled());
  int worldOnly = eng::Layers::NameToLayer("WorldOnly");
  for (auto* col : victim->gameObject()->GetComponentsInChildren<eng::Collider2D>(true))
    EXPECT_EQ(col->gameObject()->layer, worldOnly);
  EXPECT_FALSE(victim->enabled());
  eng::Ref<eng::Object> root = victim->gameObject();
  Step(Steps(2.4f));
  EXPECT_TRUE(root);
  Step(Steps(0.2f));
  EXPECT_FALSE(root);
}

// A kill zone takes a creature apart without a blow: the one that hit it last gets the
// kill, once, and from then on no hit lands on the remains, however many come (they
// stand in the fight for four seconds and would otherwise keep crediting damage).
TEST_F(Damage, ADissolvedCreatureCreditsItsLastAttackerOnceAndTakesNoMoreHits) {
  Floor();
  sb::SpiderController* victim = Standing({0, 10});
  sb::SpiderController* attacker = Standing({100, 10});
  int deaths = 0;
  sb::SpiderController* credited = nullptr;
  auto sub = victim->OnSpiderDie.Subscribe([&](sb::SpiderController*, sb::SpiderController* by) {
    ++deaths;
    credited = by;
  });
  victim->health->Damage(sb::Hit::Of(5).From(attacker));
  Step(3);
  victim->health->Disintegrate(false);
  victim->health->Disintegrate(false);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(credited, attacker);
  EXPECT_EQ(attacker->stat.kill, 1);
  for (int i = 0; i < 3; ++i) {
    scene.Frame(1.0 / 60);
    victim->health->Damage(sb::Hit::Of(20).From(attacker).Pushing({0, 3000, 0}));
    victim->health->Impact(sb::Hit::Of(0).Pushing({0, 3000, 0}));
  }
  EXPECT_FLOAT_EQ(attacker->stat.damage, 5) << "hits on the remains were counted";
  EXPECT_FLOAT_EQ(victim->health->CurrentHealth(), 0);
  EXPECT_LT(victim->body->velocity().Length(), 1.f);
  eng::Ref<eng::Object> root = victim->gameObject();
  Step(Steps(4.1f));
  EXPECT_FALSE(root);
}

// Blown apart, a creature shakes the camera (amplitude 15, frequency 5) and asks for the
// colour fringes' fade of 0.025.
TEST_F(Damage, BreakingApartShakesTheCamera) {
  Floor();
  eng::Object* cam = scene.CreateObject("Main Camera");
  auto* shaker = cam->AddComponent<eng::CameraImpulseSource>();
  auto* fx = cam->AddComponent<sb::CameraEffects>();
  fx->impulseSource = shaker;
  sb::SpiderController* c = Standing();
  ASSERT_EQ(eng::CameraImpulses::Of(scene).activeCount(), 0u);
  c->health->Damage(sb::Hit::Of(10000));
  EXPECT_EQ(eng::CameraImpulses::Of(scene).activeCount(), 1u);
  EXPECT_FLOAT_EQ(shaker->amplitudeGain, 15);
  EXPECT_FLOAT_EQ(shaker->frequencyGain, 5);
  EXPECT_FLOAT_EQ(fx->_chromaticEffectFadeRatio, 0.025f);
}

// A body whose centre ends up inside the world for two seconds is taken apart, and that
// is its death: a match waiting for the player's death would otherwise wait for ever.
TEST_F(Damage, StuckInsideTheWorldForTwoSecondsDies) {
  Floor();
  sb::SpiderController* c = Standing();
  int deaths = 0;
  auto sub = c->OnSpiderDie.Subscribe([&](sb::SpiderController*, sb::SpiderController*) { ++deaths; });
  eng::Ref<eng::Object> root = c->gameObject();
  c->Freeze(false);
  c->body->SetPosition({0, -5});  // inside the floor
  Step(Steps(1.9f));
  EXPECT_TRUE(c->enabled());
  Step(Steps(0.2f));
  EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(c->health->dead);
  EXPECT_EQ(deaths, 1);
  Step(Steps(2.6f));
  EXPECT_FALSE(root);
}

TEST_F(Damage, ImmortalLimbsIgnoreHitsButTheBodyDoesNot) {
  Floor();
  sb::SpiderController* c = Standing();
  c->SetImmortal(10);
  Leg(c)->Damage(sb::Hit::Of(20).Pushing({0, 100, 0}));
  EXPECT_FLOAT_EQ(c->health->CurrentHealth(), 100);
  c->health->Damage(sb::Hit::Of(20));
  EXPECT_FLOAT_EQ(c->health->CurrentHealth(), 80);
}

}  // namespace
}  // namespace creature_test
