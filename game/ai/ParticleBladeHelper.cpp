/*
 * Alternates between chasing the nearest enemy and keeping away from it, switching when a
 * game-time deadline passes. FixedUpdate drives this and rolls each step for two coroutines, a
 * held attack and a drop and recall. While the flag of either is set FixedUpdate returns early, so
 * that it does not steer against the coroutine, which clears its flag when it ends.
 */
#include "game/ai/ParticleBladeHelper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void ParticleBladeHelper::Fields(eng::FieldVisitor& v) {
  SpiderFightingHelper::Fields(v);
  v("traceDuration", traceDuration);
  v("cooldownTrace", cooldownTrace);
  v("chanceSpecialAttack", chanceSpecialAttack);
  v("chanceDropAndVaccum", chanceDropAndVaccum);
}

void ParticleBladeHelper::StartFighting() {
  // The brain calls this every step. Only a helper taking charge starts clean: a flag
  // left by a sequence that switching the helper off cut short would keep it idle for
  // good, while clearing the flags of a running sequence every step would let the
  // chase run through a special attack and start one special attack over another.
  if (isFighting) return;
  SpiderFightingHelper::StartFighting();
  isDropingWeaponAndVaccum = false;
  isSpecialAttack = false;
}

// Higher levels chase longer and rest less: level 50 gives a 7.5 s chase and a 3 s pause, level
// 100 gives 10 s and 2 s.
void ParticleBladeHelper::SetAIDifficult(int level) {
  SpiderFightingHelper::SetAIDifficult(level);
  float L = static_cast<float>(level);
  traceDuration = L * 5 / 100 + 5;
  cooldownTrace = std::clamp(4 - L * 2 / 100, 2.f, 4.f);
  chanceSpecialAttack = L * specialChancePerLevel_ / 100 + specialChanceBase_;
  chanceDropAndVaccum = L * 5 / 100 + 5;
}

// Spreads a chance per second over the physics steps: with a step of 0.02 s the draw runs from 0
// to 5000, so 10 percent hits 0.2 percent of the time, about 10 percent over 50 steps.
bool ParticleBladeHelper::ChancePerSecond(float percentPerSecond) {
  return eng::Random::Range(0.f, 100 / eng::Time::fixedDeltaTime()) < percentPerSecond;
}

void ParticleBladeHelper::FixedUpdate() {
  if (!isFighting || CannotAct()) return;
  Weapon* blade = GetCurrentWeapon();
  SpiderController* e = NearestEnemy();
  if (!blade || !e) return;
  if (isSpecialAttack || isDropingWeaponAndVaccum) return;
  float now = eng::Time::time();
  if (canTracing) {
    MoveToTargetEnemy(GetAttackRange() * kReachShare);
    if (_brain) _brain->FightingState = Fighting_State::HasWeapon_CanAttack;
    if (now > stopTracingTime) {
      canTracing = false;
      nextTimeTracing = now + cooldownTrace;
    }
  } else {
    if (_moveHelper) _moveHelper->KeepRangeWithTarget(e, kKeepAway);
    if (_brain) _brain->FightingState = Fighting_State::HasWeapon;
    if (now > nextTimeTracing) {
      canTracing = true;
      startTracingTime = now;
      stopTracingTime = now + traceDuration;
    }
  }
  if (!isSpecialAttack && ChancePerSecond(chanceSpecialAttack)) StartCoroutine(SpecialAttack());
  if (!isDropingWeaponAndVaccum && ChancePerSecond(chanceDropAndVaccum)) {
    if (corouDropWeapon) StopCoroutine(corouDropWeapon);
    corouDropWeapon = StartCoroutine(DropAndRecall());
  }
  // A blade with no ammunition left is let go by the equip press.
  if (Weapon* w = GetCurrentWeapon(); w && w->CurrentAmmo() <= 0) OnEquip(true);
}

eng::Sequence ParticleBladeHelper::SpecialAttack() {
  isSpecialAttack = true;
  Fire(true);
  float hold = eng::Random::Range(1.f, 2.f);
  while (hold > 0) {
    MoveToTargetEnemy(100);
    hold -= eng::Time::fixedDeltaTime();
    co_await eng::WaitForFixedUpdate{};
  }
  // The trigger is released before the second of standing still; the flag stays set until that is
  // over, which holds off the chase.
  Fire(false);
  for (float t = 0; t < 1; t += eng::Time::fixedDeltaTime()) {
    if (_moveHelper) _moveHelper->SetMoveTarget(false, {0, 0});
    co_await eng::WaitForFixedUpdate{};
  }
  isSpecialAttack = false;
}

// Lets the blade go with a press and release one step apart, waits a second, then holds the equip
// button while closing in on the enemy. The recall ends when the blade is equipped again, no
// longer exists or kRecallTime has run out.
eng::Sequence ParticleBladeHelper::DropAndRecall() {
  isDropingWeaponAndVaccum = true;
  eng::Ref<Weapon> blade = GetCurrentWeapon();
  OnEquip(true);
  co_await eng::WaitForFixedUpdate{};
  OnEquip(false);
  co_await eng::WaitForSeconds{1};
  if (HoldsChoiceWhileRecalling() && _brain) _brain->checkWeapon.SetCoolDown(eng::Time::time(), kRecallChoiceWait);
  for (float t = 0; t < kRecallTime && blade && !blade->equipped; t += eng::Time::fixedDeltaTime()) {
    MoveToTargetEnemy(0);
    OnEquip(true);
    co_await eng::WaitForFixedUpdate{};
  }
  isDropingWeaponAndVaccum = false;
  // Zero marks that no sequence is left for FixedUpdate to stop before it starts the next.
  corouDropWeapon = 0;
}

SB_COMPONENT(ParticleBladeHelper)

}  // namespace sb
