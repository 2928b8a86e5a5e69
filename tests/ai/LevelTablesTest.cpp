// The difficulty formulas of the opponents, checked against the level tables they are
// meant to produce, and the timer and aiming arithmetic under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ai/AimHelper.h"
#include "game/ai/ParticleBlade2Helper.h"
#include "game/ai/ParticleBladeHelper.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderFightingHelper.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/ai/TodoTask.h"
#include "support/TestScene.h"

namespace {

using sbtest::SceneTest;

// Feeds fixed levels into the difficulty setters of the creature's helpers and brain and compares
// the fields they write with tables worked out by hand. Each test builds its component on a fresh
// object through Make and sets level after level on that one instance, so a value left over from
// the previous row would show up as a mismatch. The last tests call the chance, aiming error and
// cooldown arithmetic directly, without stepping the scene.
class AiLevels : public SceneTest {
 protected:
  template <class T>
  T* Make() {
    return scene->CreateObject("ai")->AddComponent<T>();
  }
};

TEST_F(AiLevels, FightingHelperFollowsItsLevelTable) {
  struct Row {
    int level;
    float cooldown, duration, delay, range;
  };
  // Straight lines in the level with limits at the top: cooldown 4 - 0.03 x level, not below 1;
  // duration 0.5 + 0.015 x level, still growing at 150; delay 0.5 - 0.004 x level, not below 0;
  // range 0.8 + 0.007 x level, not above 1.5.
  const Row rows[] = {{1, 3.97f, 0.515f, 0.496f, 0.807f},
                      {20, 3.4f, 0.8f, 0.42f, 0.94f},
                      {50, 2.5f, 1.25f, 0.3f, 1.15f},
                      {100, 1.0f, 2.0f, 0.1f, 1.5f},
                      {150, 1.0f, 2.75f, 0.0f, 1.5f}};
  auto* h = Make<sb::SpiderFightingHelper>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    h->SetAIDifficult(r.level);
    EXPECT_EQ(h->brainLevel, r.level);
    EXPECT_NEAR(h->attackCooldown, r.cooldown, 1e-4);
    EXPECT_NEAR(h->attackDuration, r.duration, 1e-4);
    EXPECT_NEAR(h->attackDelay, r.delay, 1e-4);
    EXPECT_NEAR(h->checkAttackRangeMultiplier, r.range, 1e-4);
  }
}

TEST_F(AiLevels, BrainFollowsItsLevelTableWithOneScalePerCreature) {
  struct Row {
    int level;
    float range, period;
  };
  const Row rows[] = {{1, 151.5f, 2.98f}, {20, 180, 2.6f}, {50, 225, 2.0f}, {100, 300, 1.0f}};
  auto* brain = Make<sb::SpiderBrain>();
  // Level 100 comes first because its period is 1.0, so the cooldown read back is the bare scale.
  // The loop then expects that same scale at each level, which fails if the setter draws a new
  // one.
  brain->SetAIDifficult(100);
  float scale = brain->checkWeapon.CDTime;  // the creature's own scale s, times 1.0
  EXPECT_GE(scale, 0.75f);
  EXPECT_LE(scale, 1.5f);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    brain->SetAIDifficult(r.level);
    EXPECT_NEAR(brain->checkWeaponRange, r.range, 1e-3);
    EXPECT_NEAR(brain->checkWeapon.CDTime, r.period * scale, 1e-4);
    EXPECT_EQ(brain->checkWeapon._timeDo, 0) << "a new task is due at once";
    EXPECT_GE(brain->changeVaccumWhenLoseWeapon, 10);
    EXPECT_LE(brain->changeVaccumWhenLoseWeapon, 50);
  }
  // 3 - 0.02 x 150 is 0, so whatever the scale, no wait is left between weapon checks.
  brain->SetAIDifficult(150);
  EXPECT_NEAR(brain->checkWeapon.CDTime, 0, 1e-5);
}

TEST_F(AiLevels, PlannerSwingsFollowTheLevel) {
  struct Row {
    int level;
    float angle;
  };
  // 30 - 0.25 x level, held at 5: level 200 would otherwise give -20.
  const Row rows[] = {{0, 30}, {50, 17.5f}, {100, 5}, {200, 5}};
  auto* m = Make<sb::SpiderMoveHelper>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    m->SetAIDifficult(r.level);
    EXPECT_NEAR(m->angleErrorWebMaker, r.angle, 1e-4);
    EXPECT_NEAR(m->webMakerCooldown, 2, 1e-6) << "two seconds at every level";
  }
}

TEST_F(AiLevels, BladeHelpersFollowTheirTables) {
  struct Row {
    int level;
    float trace, cooldown, special1, special2, drop;
  };
  const Row rows[] = {{0, 5, 4, 5, 20, 5}, {50, 7.5f, 3, 12.5f, 35, 7.5f}, {100, 10, 2, 20, 50, 10},
                      {200, 15, 2, 35, 80, 15}};
  auto* single = Make<sb::ParticleBladeHelper>();
  auto* twin = Make<sb::ParticleBlade2Helper>();
  // Read before any level is set: the twin starts at 10, yet level 0 already gives it 20.
  EXPECT_EQ(single->chanceSpecialAttack, 5);
  EXPECT_EQ(twin->chanceSpecialAttack, 10);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    single->SetAIDifficult(r.level);
    twin->SetAIDifficult(r.level);
    // The cast gives both list entries one pointer type, which the braced list needs.
    for (sb::ParticleBladeHelper* h : {single, static_cast<sb::ParticleBladeHelper*>(twin)}) {
      EXPECT_NEAR(h->traceDuration, r.trace, 1e-4);
      EXPECT_NEAR(h->cooldownTrace, r.cooldown, 1e-4);
      EXPECT_NEAR(h->chanceDropAndVaccum, r.drop, 1e-4);
      EXPECT_NEAR(h->attackCooldown, std::clamp(r.level * -3.f / 100 + 4, 1.f, 4.f), 1e-4) << "the base table too";
    }
    EXPECT_NEAR(single->chanceSpecialAttack, r.special1, 1e-4);
    EXPECT_NEAR(twin->chanceSpecialAttack, r.special2, 1e-4);
  }
}

TEST_F(AiLevels, AChancePerSecondComesTrueThatOftenInFixedSteps) {
  // A fixed seed keeps the count the same from run to run.
  eng::Random::Seed(7);
  // 50 % per second over 10000 seconds of steps: about 5000 hits.
  int hits = 0;
  // A step is 0.02 s, so 50 % per second is a chance of 0.01 per step. The spread of the count is
  // about 70, which leaves 250 as a wide margin.
  for (int i = 0; i < 500000; ++i) hits += sb::ParticleBladeHelper::ChancePerSecond(50);
  EXPECT_NEAR(hits, 5000, 250);
}

TEST_F(AiLevels, AccuracyOfTheShooterIsClamped) {
  struct Row {
    int level;
    float accurate;
  };
  // 20 + 0.8 x level, kept within 20 to 100: level 200 would give 180 and -50 would give -20.
  const Row rows[] = {{200, 100}, {0, 20}, {-50, 20}, {50, 60}, {100, 100}};
  auto* aim = Make<sb::AimHelper>();
  EXPECT_EQ(aim->AIaccurate, 20);
  for (const Row& r : rows) {
    aim->SetAccurate(r.level);
    EXPECT_NEAR(aim->AIaccurate, r.accurate, 1e-5) << r.level;
  }
}

TEST_F(AiLevels, AimingErrorWandersWithSpeedAndSettlesStanding) {
  // Level 0 (20) with a weapon of accuracy 10 at 20 units/s: up to 3.6 + 6.4 = 10 degrees a step.
  EXPECT_NEAR(sb::AimHelper::NextError(0, 20, 10, 20, 1), 0.9f * 10, 1e-4);
  // The last argument is the draw, from -1 to 1, that picks side and size. The tenth is taken off
  // the fresh error too, hence 9 and not 10.
  EXPECT_NEAR(sb::AimHelper::NextError(0, 20, 10, 20, -1), -0.9f * 10, 1e-4);
  // Full accuracy on both sides: no error however fast.
  EXPECT_EQ(sb::AimHelper::NextError(0, 300, 100, 100, 1), 0);
  // Standing: the error shrinks by a tenth per step.
  float e = 30;
  // With speed 0 even a full draw of 1 adds nothing, so 30 falls to about 10.5 after ten steps.
  for (int i = 0; i < 10; ++i) e = sb::AimHelper::NextError(e, 0, 10, 20, 1);
  EXPECT_NEAR(e, 30 * std::pow(0.9f, 10), 1e-3);
}

TEST_F(AiLevels, TodoTaskIsDueOnlyStrictlyAfterItsTime) {
  sb::TodoTask t(2);
  EXPECT_FALSE(t.IsCoolDownAndSetCoolDown(0)) << "due strictly after 0";
  // Due at 1 + 0.5 = 1.5, a sum floats hold exactly, so the check at 1.5 really tests the strict
  // comparison.
  t.SetCoolDown(1, 0.5f);
  EXPECT_FALSE(t.IsCoolDownAndSetCoolDown(1.5f));
  EXPECT_TRUE(t.IsCoolDownAndSetCoolDown(1.51f));
  // The successful check has already set the next due time: 2 s from the engine clock, not from
  // the 1.51 passed in, give or take a tenth.
  EXPECT_GE(t._timeDo, eng::Time::time() + 1.8f);
  EXPECT_LE(t._timeDo, eng::Time::time() + 2.2f);
  // Repeated because the spread is random; each call counts from 10 again, so the due time does
  // not pile up.
  for (int i = 0; i < 50; ++i) {
    t.SetCoolDown(10);
    EXPECT_GE(t._timeDo, 11.8f);
    EXPECT_LE(t._timeDo, 12.2f);
  }
}

}  // namespace
