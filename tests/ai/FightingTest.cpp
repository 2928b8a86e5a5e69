// The fighting helpers: the trigger each attack type works, the line of fire, the empty
// weapon thrown only after an attack, and a grenade or a mine armed, thrown and fled from.
#include <cmath>
#include <vector>

#include "ai/AiFixture.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/GrenadeHelper.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Mine.h"
#include "game/ai/ParticleBladeHelper.h"

namespace {

using ai_test::AiScene;
using eng::Vec2;

// A weapon that only notes when its trigger is pressed and released.
class CountingWeapon : public sb::Weapon {
 public:
  struct Press {
    long step;
    bool down;
  };
  std::vector<Press> presses;
  void Use(bool use) override { presses.push_back({eng::Time::fixedStepCount(), use}); }
};

// Steps during which the trigger was down, from a list of presses and releases.
int StepsDown(const std::vector<CountingWeapon::Press>& presses) {
  int steps = 0;
  bool down = false;
  long since = 0;
  for (auto& p : presses) {
    if (p.down && !down) since = p.step;
    if (!p.down && down) steps += static_cast<int>(p.step - since);
    down = p.down;
  }
  return steps;
}

class Fighting : public AiScene {
 protected:
  CountingWeapon* Counting(Vec2 at, sb::WeaponType type) {
    eng::Object* o = scene.CreateObject("counting");
    o->layer = eng::Layers::NameToLayer("Pickup");
    o->transform.SetPosition(at);
    o->AddComponent<eng::Rigidbody2D>();
    o->AddComponent<eng::BoxCollider2D>()->SetSize({6, 2});
    auto* w = o->AddComponent<CountingWeapon>();
    w->Type = type;
    w->AttackRange = 60;
    w->SetCurrentAmmo(10);
    return w;
  }
  void Engage(bool wall, bool* attacked, bool* attackedBlind);
  // Hands the creature a counting Uzi and sets it fighting from the ground (no jump
  // shots); the Uzi's helper, or null when the template has none.
  sb::SpiderFightingHelper* FightWithUzi(sb::SpiderController* c, CountingWeapon** w) {
    *w = Counting(c->weaponManager->targetHold->transform.position().xy(), sb::WeaponType::Uzi);
    Step();
    c->weaponManager->EquipWeapon(*w);
    sb::SpiderFightingHelper* h = HelperFor(c, sb::WeaponType::Uzi);
    if (!h) return nullptr;
    h->canJumpShot = false;
    Brain(c)->StartFighting();
    return h;
  }
};

TEST_F(Fighting, EachAttackTypeWorksTheTriggerItsOwnWay) {
  struct Case {
    sb::WeaponAttackType type;
    int minDown, maxDown;  // physics steps with the trigger down
    int minPresses;
  };
  // Level 0: an attack lasts 0.5 s, 25 steps (and one more after).
  const Case cases[] = {{sb::WeaponAttackType::OneTimeAttack, 1, 1, 1},
                        {sb::WeaponAttackType::PressAttack, 25, 27, 1},
                        {sb::WeaponAttackType::TriggerAttack, 1, 27, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    auto* hand = scene.CreateObject("hand")->AddComponent<sb::WeaponManager>();
    CountingWeapon* w = Counting({0, 50}, sb::WeaponType::RailVolver);
    auto* h = scene.CreateObject("helper")->AddComponent<sb::SpiderFightingHelper>();
    Step();
    hand->equippedWeapon = w;
    h->_weaponMan = hand;
    h->SetAIDifficult(0);
    h->attackDelay = 0;
    h->attackType = k.type;
    h->DoAttack();
    EXPECT_TRUE(h->isAttacking);
    Step(Steps(1));
    EXPECT_FALSE(h->isAttacking);
    ASSERT_FALSE(w->presses.empty());
    EXPECT_FALSE(w->presses.back().down) << "released at the end";
    int down = StepsDown(w->presses);
    EXPECT_GE(down, k.minDown);
    EXPECT_LE(down, k.maxDown);
    int presses = 0;
    bool was = false;
    for (auto& p : w->presses) {
      presses += p.down && !was;
      was = p.down;
    }
    EXPECT_GE(presses, k.minPresses) << "an extra press every 0.1 s for a trigger weapon";
    EXPECT_GT(h->nextTimeAttack, eng::Time::time()) << "cooling down";
  }
}

// Whether the pistol creature attacks the player 45 units away within 1.5 s, and
// whether any attack started while the line between them was blocked.
void Fighting::Engage(bool wall, bool* attacked, bool* attackedBlind) {
  Floor();
  sb::SpiderController* player = Player({45, 10});
  sb::SpiderController* c = Computer({0, 10}, 50);
  ASSERT_TRUE(c && player);
  if (wall) Wall(22, 300);
  Arm(c, "weapons/RailVolver");
  sb::SpiderFightingHelper* h = HelperFor(c, sb::WeaponType::RailVolver);
  ASSERT_NE(h, nullptr);
  Brain(c)->StartFighting();
  *attacked = *attackedBlind = false;
  for (int i = 0; i < Steps(1.5f); ++i) {
    bool wasAttacking = h->isAttacking;
    Step();
    Vec2 p = c->GetPosition(), q = player->GetPosition();
    bool blocked = static_cast<bool>(
        eng::Physics2D::Raycast(p, (q - p).Normalized(), Vec2::Distance(p, q), h->worldLayerMask, false));
    if (h->isAttacking && !wasAttacking) {
      *attacked = true;
      *attackedBlind |= blocked;
    }
  }
  EXPECT_TRUE(h->gameObject()->activeSelf()) << "the pistol's helper is the one in charge";
}

TEST_F(Fighting, AnEnemyInClearViewAndRangeIsAttacked) {
  bool attacked, blind;
  Engage(false, &attacked, &blind);
  EXPECT_TRUE(attacked);
  EXPECT_FALSE(blind);
}

TEST_F(Fighting, AnEnemyBehindGroundIsNeverAttacked) {
  bool attacked, blind;
  Engage(true, &attacked, &blind);
  EXPECT_FALSE(attacked);
  EXPECT_FALSE(blind);
}

TEST_F(Fighting, AnEmptyWeaponIsThrownOnlyAfterTheAttack) {
  Floor();
  sb::SpiderController* player = Player({45, 10});
  sb::SpiderController* c = Computer({0, 10}, 0);
  ASSERT_TRUE(c && player);
  CountingWeapon* w = nullptr;
  sb::SpiderFightingHelper* h = FightWithUzi(c, &w);
  ASSERT_NE(h, nullptr);
  for (int i = 0; i < Steps(2) && !h->isAttacking; ++i) Step();
  ASSERT_TRUE(h->isAttacking);
  w->SetCurrentAmmo(0);
  while (h->isAttacking) {
    EXPECT_EQ(c->weaponManager->equippedWeapon.get(), w) << "still held while the attack runs";
    Step();
  }
  Step(2);
  EXPECT_NE(c->weaponManager->equippedWeapon.get(), w) << "thrown once the attack is over";
  EXPECT_FALSE(w->equipped);
}

// A grenade and a mine alike: a quarter of a second after the attack begins the trigger
// arms it, a quarter to half a second later it leaves the hand, and for a second after
// that the creature's orders lead away from it.
TEST_F(Fighting, AThrowableIsArmedThrownAndThenFledFromOnTheClock) {
  struct Case {
    const char* weapon;
    sb::WeaponType type;
  };
  Floor();
  for (const Case& k : {Case{"weapons/Grenade", sb::WeaponType::Grenade}, Case{"weapons/Mine", sb::WeaponType::Mine}}) {
    SCOPED_TRACE(k.weapon);
    sb::SpiderController* player = Player({90, 10});
    sb::SpiderController* c = Computer({0, 10}, 50);
    ASSERT_TRUE(c && player);
    sb::Weapon* held = Arm(c, k.weapon);
    auto* h = dynamic_cast<sb::GrenadeHelper*>(HelperFor(c, k.type));
    ASSERT_NE(h, nullptr);
    sb::SpiderMoveHelper* m = Planner(c);
    eng::Ref<sb::Weapon> w = held;
    auto armed = [&] {
      if (auto* g = dynamic_cast<sb::Grenade*>(held)) return g->_armed;
      if (auto* mine = dynamic_cast<sb::Mine*>(held)) return mine->_armed;
      return false;
    };
    Brain(c)->StartFighting();
    float began = -1, armedAt = -1, thrownAt = -1;
    for (int i = 0; i < Steps(4) && thrownAt < 0; ++i) {
      Step();
      float now = eng::Time::time();
      if (began < 0 && h->isAttacking) began = now;
      if (armedAt < 0 && w && armed()) armedAt = now;
      if (thrownAt < 0 && !c->weaponManager->equippedWeapon) thrownAt = now;
    }
    ASSERT_GE(began, 0) << "no attack";
    ASSERT_GE(thrownAt, 0) << "never thrown";
    const float step = eng::Time::kFixedDeltaTime;
    EXPECT_NEAR(armedAt - began, sb::GrenadeHelper::kArmDelay, 1.5f * step);
    EXPECT_GE(thrownAt - armedAt, sb::GrenadeHelper::kThrowAfterLeast - 1.5f * step);
    EXPECT_LE(thrownAt - armedAt, sb::GrenadeHelper::kThrowAfterMost + 1.5f * step);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->equipped);

    int awaySteps = 0, steps = 0;
    while (h->isAttacking && w) {
      Vec2 p = c->GetPosition(), at = w->GetPosition();
      if (m->moveQueue && Vec2::Distance(m->TargetMovePosition, at) > Vec2::Distance(p, at)) ++awaySteps;
      ++steps;
      Step();
    }
    float ran = eng::Time::time() - thrownAt;
    if (w) {
      EXPECT_NEAR(ran, 1, 0.05) << "a second of running";
    } else {
      EXPECT_LE(ran, 1.05f) << "running until the blast";
    }
    EXPECT_GT(steps, 15);
    EXPECT_GE(awaySteps, steps * 9 / 10) << "the orders lead away from it";
    Step();
    EXPECT_FALSE(h->isAttacking);
    scene.Destroy(c->gameObject());
    scene.Destroy(player->gameObject());
    if (w) scene.Destroy(w->gameObject());
    Step(2);
  }
}

TEST_F(Fighting, AttacksAreSeparatedByTheCooldown) {
  Floor();
  sb::SpiderController* player = Player({45, 10});
  sb::SpiderController* c = Computer({0, 10}, 50);
  ASSERT_TRUE(c && player);
  CountingWeapon* w = nullptr;
  sb::SpiderFightingHelper* h = FightWithUzi(c, &w);
  ASSERT_NE(h, nullptr);
  std::vector<float> starts, ends;
  bool was = false;
  for (int i = 0; i < Steps(8); ++i) {
    Step();
    if (h->isAttacking != was) (h->isAttacking ? starts : ends).push_back(eng::Time::time());
    was = h->isAttacking;
  }
  ASSERT_GE(starts.size(), 2u) << "approach, attack, back off, attack again";
  for (size_t i = 1; i < starts.size() && i <= ends.size(); ++i)
    EXPECT_GE(starts[i] - ends[i - 1], h->attackCooldown - 0.05f) << "attack " << i;
}


// The brain asks the blade's helper to fight every step; that must not cut short the
// lunge it is in the middle of.
TEST_F(Fighting, ASingleBladeLungeRunsToItsEndWhileTheBrainKeepsTheHelperInCharge) {
  Floor();
  sb::SpiderController* player = Player({200, 10});
  sb::SpiderController* c = Computer({0, 10}, 50);
  ASSERT_TRUE(c && player);
  Arm(c, "weapons/ParticleBlade");
  auto* h = dynamic_cast<sb::ParticleBladeHelper*>(HelperFor(c, sb::WeaponType::ParticleBlade));
  ASSERT_NE(h, nullptr);
  Brain(c)->StartFighting();
  Step(2);
  h->chanceDropAndVaccum = 0;
  h->chanceSpecialAttack = 1e9f;  // the next step lunges
  for (int i = 0; i < 5 && !h->isSpecialAttack; ++i) Step();
  ASSERT_TRUE(h->isSpecialAttack);
  h->chanceSpecialAttack = 0;
  float from = eng::Time::time();
  while (h->isSpecialAttack && eng::Time::time() - from < 5) Step();
  // A hold of 1 to 2 s and then a second of standing still.
  EXPECT_GE(eng::Time::time() - from, 2 - 0.05f);
  EXPECT_LE(eng::Time::time() - from, 3 + 0.05f);
}


// A throw meets the enemy whichever side it is on, with the thrower's own run carried into
// it, and takes the quickest way there: a steep lob onto a near enemy would hang in the
// air for a second and a half while the enemy walks off.
TEST(GrenadeAim, AThrowMeetsTheTargetTheQuickestWay) {
  struct Case {
    Vec2 to, velocity;
  };
  const float impulse = 230, maxSpeed = 200, gravity = 250;
  const Case cases[] = {{{25, 0}, {0, 0}},    {{-60, 0}, {0, 0}},    {{50, 20}, {0, 0}},
                        {{45, -10}, {30, 0}}, {{120, -30}, {0, 0}}, {{16, 4}, {0, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.to.x << "," << k.to.y << " running " << k.velocity.x);
    sb::GrenadeHelper::Throw aim = sb::GrenadeHelper::AimThrow({0, 0}, k.to, k.velocity, impulse, maxSpeed, gravity);
    Vec2 d = aim.direction;
    EXPECT_NEAR(d.Length(), 1, 1e-4);
    // Fly it: the impulse on the running weapon, the speed cap, then free fall.
    Vec2 v = k.velocity + d * impulse;
    if (v.Length() > maxSpeed) v = v + (v.Normalized() * maxSpeed - v) * 0.5f;
    float t = k.to.x / v.x;
    ASSERT_GT(t, 0) << "towards the target";
    EXPECT_NEAR(v.y * t - gravity * t * t / 2, k.to.y, 5) << "passes through the target";
    EXPECT_NEAR(aim.flightTime, t, 0.01f);
    EXPECT_LT(t, std::fabs(k.to.x) / 100 + 0.2f) << "no slower than a flat throw at half speed";

    // A mine comes down onto the target instead, to hit it from above or land at its feet.
    sb::GrenadeHelper::Throw drop =
        sb::GrenadeHelper::AimThrow({0, 0}, k.to, k.velocity, impulse, maxSpeed, gravity, true);
    v = k.velocity + drop.direction * impulse;
    if (v.Length() > maxSpeed) v = v + (v.Normalized() * maxSpeed - v) * 0.5f;
    float down = (v.y + std::sqrt(v.y * v.y - 2 * gravity * k.to.y)) / gravity;
    EXPECT_NEAR(v.x * down, k.to.x, 6) << "comes down on the target";
    EXPECT_NEAR(drop.flightTime, down, 0.01f);
  }
}


// An enemy standing just beyond the range (within the tenth the planner may halt in) is
// closed in on and attacked, rather than held off at that distance for good.
TEST_F(Fighting, AnApproachHaltsWithinRangeOfAStandingEnemy) {
  Floor();
  // Level 50: the pistol reaches 60 x 1.15 = 69 units.
  sb::SpiderController* player = Player({73, 10});
  sb::SpiderController* c = Computer({0, 10}, 50);
  ASSERT_TRUE(c && player);
  Arm(c, "weapons/RailVolver");
  sb::SpiderFightingHelper* h = HelperFor(c, sb::WeaponType::RailVolver);
  ASSERT_NE(h, nullptr);
  h->canJumpShot = false;
  Brain(c)->StartFighting();
  bool attacked = false;
  for (int i = 0; i < Steps(6) && !attacked; ++i) {
    Step();
    attacked = h->isAttacking;
  }
  EXPECT_TRUE(attacked);
  EXPECT_LT(Vec2::Distance(c->GetPosition(), player->GetPosition()), h->GetAttackRange());
}

}  // namespace
