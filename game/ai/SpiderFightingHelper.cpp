/*
 * Drives one weapon type's attack cycle through two flags. canTracing allows closing in and
 * attacking; CheckRangeAndAttack clears it when an attack starts, and FixedUpdate sets it again
 * once the cooldown is over. isAttacking covers the running sequence and holds back a second
 * attack, the cooldown check and the throwing away of an empty weapon. Presses and aim go to the
 * orders where the matching callback is set, otherwise to the creature's own parts.
 */
#include "game/ai/SpiderFightingHelper.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AiSense.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/creature/SpiderController.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;

void SpiderFightingHelper::Fields(eng::FieldVisitor& v) {
  v("brainLevel", brainLevel);
  v("canJumpShot", canJumpShot);
  v("canWebMakerShot", canWebMakerShot);
  // The enums pass through an int that starts with the current value, so a visitor that leaves it
  // alone changes nothing.
  int attack = static_cast<int>(attackType);
  v("attackType", attack);
  attackType = static_cast<WeaponAttackType>(attack);
  // "type" names the component itself in content.
  int t = static_cast<int>(type);
  v("weaponType", t);
  type = static_cast<WeaponType>(t);
  v("worldLayerMask", worldLayerMask);
}

void SpiderFightingHelper::FindParts() {
  _spiderController = GetComponentInParent<SpiderController>();
  SpiderController* c = _spiderController;
  // Without a controller the other parts are not looked up, and CannotAct then ends each step
  // before they are needed.
  if (!c) return;
  _weaponMan = c->GetComponentInChildren<WeaponManager>(true);
  _vacuum = c->GetComponentInChildren<PickUpVacuum>(true);
  _moveHelper = c->GetComponentInChildren<SpiderMoveHelper>(true);
  _brain = c->GetComponentInChildren<SpiderBrain>(true);
}

void SpiderFightingHelper::Start() {
  FindParts();
  // The match knows which layers are ground; outside a match the template's own serve.
  worldLayerMask = MatchRules::Of(*scene()).WorldLayers(worldLayerMask);
}

bool SpiderFightingHelper::CannotAct() const {
  SpiderController* c = _spiderController;
  return !c || c->IsDead() || c->IsStunned() || c->IsFreeze();
}

SpiderController* SpiderFightingHelper::NearestEnemy() const {
  return _spiderController ? AiSense::NearestEnemy(*_spiderController) : nullptr;
}

// The brain calls this on each armed step, so the early return keeps a running attack from being
// marked as over. On a real start isAttacking is cleared, because a sequence cut short by
// switching the object off never clears it itself.
void SpiderFightingHelper::StartFighting() {
  if (isFighting) return;
  isFighting = true;
  isAttacking = false;
}

void SpiderFightingHelper::StopFighting() { isFighting = false; }

// Level 50 gives a cooldown of 2.5, a duration of 1.25, a delay of 0.3 and a range multiplier of
// 1.15. Higher levels wait less, fire longer and attack from farther off; the duration alone has
// no clamp.
void SpiderFightingHelper::SetAIDifficult(int level) {
  float L = static_cast<float>(level);
  brainLevel = level;
  attackCooldown = std::clamp(L * -3 / 100 + 4, 1.f, 4.f);
  attackDuration = L * 1.5f / 100 + 0.5f;
  attackDelay = std::clamp(L * -0.4f / 100 + 0.5f, 0.f, 1.f);
  checkAttackRangeMultiplier = std::clamp(L * 0.7f / 100 + 0.8f, 0.8f, 1.5f);
}

Weapon* SpiderFightingHelper::GetCurrentWeapon() const {
  return _weaponMan ? _weaponMan->equippedWeapon.get() : nullptr;
}

// With a range of 48 the approach aims for 43.2, and the planner's halt at up to a tenth more,
// 47.52, still lies inside the range.
float SpiderFightingHelper::ApproachDistance() const { return GetAttackRange() * kApproachShare; }

float SpiderFightingHelper::GetAttackRange() const {
  float range = _spiderController ? _spiderController->GetAttackRange() : 60;
  return range * checkAttackRangeMultiplier;
}

void SpiderFightingHelper::MoveToTargetEnemy(float distance) {
  SpiderController* e = NearestEnemy();
  if (!e || e->IsDead() || !_moveHelper) return;
  _moveHelper->MoveToTarget(e->GetClosestPointGround(), distance);
}

void SpiderFightingHelper::AimWeapon(Vec2 direction) {
  if (orders && orders->aim) orders->aim(direction.Normalized());
  else if (_weaponMan) _weaponMan->TargetDirection = direction.Normalized();
}

// One press goes to both the weapon manager and the vacuum, unless the orders take it, in which
// case neither gets it.
void SpiderFightingHelper::OnEquip(bool isPress) {
  if (orders && orders->equip) {
    orders->equip(isPress);
    return;
  }
  if (_weaponMan) _weaponMan->OnEquip(isPress);
  if (_vacuum) _vacuum->OnEquip(isPress);
}

void SpiderFightingHelper::Fire(bool isPress) {
  if (orders && orders->fire) orders->fire(isPress);
  else if (_weaponMan) _weaponMan->OnFire(isPress);
}

void SpiderFightingHelper::FixedUpdate() {
  if (CannotAct() || !isFighting) return;
  Weapon* w = GetCurrentWeapon();
  if (!w) return;
  SpiderController* e = NearestEnemy();
  if (!e || e->IsDead()) return;

  if (canTracing) {
    if (!isAttacking) {
      MoveToTargetEnemy(ApproachDistance());
      if (_brain) _brain->FightingState = Fighting_State::HasWeapon_CanAttack;
    }
  } else {
    // This only gives an order when the enemy is nearer than kKeepAway; otherwise the planner's
    // last order stands.
    if (_moveHelper) _moveHelper->KeepRangeWithTarget(e, kKeepAway);
    if (_brain) _brain->FightingState = Fighting_State::HasWeapon;
    // The cooldown is counted from the end of an attack; while one runs, the time of the
    // previous one is stale and would let the next attack follow at once.
    if (!isAttacking && eng::Time::time() > nextTimeAttack) canTracing = true;
  }
  // Called after the cooldown check, so an attack can begin in the very step that sets canTracing.
  CheckRangeAndAttack();
  if (w->CurrentAmmo() <= 0 && !isAttacking) OnEquip(true);
}

bool SpiderFightingHelper::CheckRangeAndAttack() {
  if (isAttacking || !canTracing) return false;
  SpiderController* e = NearestEnemy();
  if (!e) return false;
  Vec2 p = _spiderController->GetPosition();
  Vec2 q = e->GetPosition();
  float d = Vec2::Distance(p, q);
  // The range is exclusive: an enemy at exactly the range is not attacked yet.
  if (d >= GetAttackRange()) return false;
  // The ray ends at the enemy, so ground behind it does not block the attack. At distance zero
  // there is no direction to cast in, and the test is skipped.
  if (d > 0 && eng::Physics2D::Raycast(p, (q - p).Normalized(), d, worldLayerMask, false)) return false;
  canTracing = false;
  DoAttack();
  return true;
}

// AttackSequence raises isAttacking and sets nextTimeAttack, so an override that does not run it
// has to manage both for the cooldown to hold.
void SpiderFightingHelper::DoAttack() { StartCoroutine(AttackSequence()); }

eng::Sequence SpiderFightingHelper::AttackSequence() {
  isAttacking = true;
  co_await eng::WaitForSeconds{attackDelay};
  // The web is drawn only after a jump: about 40 attacks in 100 jump, and about 20 in 100 also
  // swing.
  if (canJumpShot && eng::Random::Range(0, 100) < kJumpShotChance && _moveHelper && _spiderController) {
    Vec2 up = _spiderController->GetUpDirection();
    _moveHelper->Jump(up);
    co_await eng::WaitForSeconds{0.5f};
    if (canWebMakerShot && eng::Random::Range(0, 100) < kWebShotChance) {
      _moveHelper->WebMaker(up);
      co_await eng::WaitForSeconds{0.2f};
    }
  }
  if (attackType == WeaponAttackType::OneTimeAttack) {
    // The press lasts one physics step, so that a step passes between press and release.
    Fire(true);
    co_await eng::WaitForFixedUpdate{};
  } else {
    float until = eng::Time::time() + attackDuration;
    // Far in the past, so that the first pass of the loop already makes the extra release and
    // press.
    float lastExtra = -1e9f;
    while (eng::Time::time() < until) {
      Fire(true);
      if (attackType == WeaponAttackType::TriggerAttack && eng::Time::time() - lastExtra > kTriggerRepeat) {
        // A release and a new press: a weapon that fires once per press fires again.
        Fire(false);
        Fire(true);
        lastExtra = eng::Time::time();
      }
      MoveToTargetEnemy(ApproachDistance());
      co_await eng::WaitForFixedUpdate{};
    }
    co_await eng::WaitForFixedUpdate{};
  }
  // The trigger is let go before the attack counts as over, and the cooldown starts here: an
  // attack ending at 20 with a cooldown of 2.5 allows the next approach after 22.5.
  Fire(false);
  isAttacking = false;
  nextTimeAttack = eng::Time::time() + attackCooldown;
}

SB_COMPONENT(SpiderFightingHelper)

}  // namespace sb
