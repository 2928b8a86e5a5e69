/*
 * Runs one decision per physics step, and ends it early while the creature is dead, stunned,
 * frozen or without a living enemy. With a weapon in hand the step only switches helpers on and
 * off; without one, UnarmedStep turns a near item, the chosen weapon or the enemy into an order
 * for the movement planner. _targetWeapon carries the choice from step to step, and WatchHeadway
 * replaces it when the way there leads nowhere. Awake has to come before SetAIDifficult and
 * SetOrders, because it fills the helper list they pass their values to.
 */
#include "game/ai/SpiderBrain.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/AiSense.h"
#include "game/ai/SpiderFightingHelper.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/arena/InGameItem.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/shared/Singleton.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;

void SpiderBrain::Fields(eng::FieldVisitor& v) {
  v("checkWeaponLayerMask", checkWeaponLayerMask);
  v("checkWeaponRange", checkWeaponRange);
  v("changeVaccumWhenLoseWeapon", changeVaccumWhenLoseWeapon);
  v("brainLevel", brainLevel);
}

void SpiderBrain::Awake() {
  _spiderController = GetComponentInParent<SpiderController>();
  if (SpiderController* c = _spiderController) {
    _weaMan = c->GetComponentInChildren<WeaponManager>(true);
    _vaccum = c->GetComponentInChildren<PickUpVacuum>(true);
    _moveHelper = c->GetComponentInChildren<SpiderMoveHelper>(true);
  }
  fightingHelpers = GetComponentsInChildren<SpiderFightingHelper>(true);
}

void SpiderBrain::Start() {
  if (_weaMan) lossSubscription_ = _weaMan->OnLossWeapon.Subscribe([this] { OnLossWeapon(); });
}

// Looked up afresh on each call and not kept, so the target can change from one step to the next.
SpiderController* SpiderBrain::TargetSpider() const {
  return _spiderController ? AiSense::NearestEnemy(*_spiderController) : nullptr;
}

SpiderHealthSystem* SpiderBrain::TargetEnemy() const {
  SpiderController* e = TargetSpider();
  return e ? e->health : nullptr;
}

// Level 50 gives a range of 225 and a base interval of 2, which the creature's own scale turns
// into 1.5 to 3. The scale is drawn once, so a later change of level keeps the creature's pace,
// while changeVaccumWhenLoseWeapon is drawn again on each call.
void SpiderBrain::SetAIDifficult(int level) {
  brainLevel = level;
  for (SpiderFightingHelper* h : fightingHelpers) h->SetAIDifficult(level);
  if (_moveHelper) _moveHelper->SetAIDifficult(level);
  float L = static_cast<float>(level);
  checkWeaponRange = L * 150 / 100 + 150;
  if (checkWeaponScale_ < 0) checkWeaponScale_ = eng::Random::Range(0.75f, 1.5f);
  checkWeapon = TodoTask((L * -2 / 100 + 3) * checkWeaponScale_);
  changeVaccumWhenLoseWeapon = eng::Random::Range(10.f, 50.f);
}

void SpiderBrain::StartFighting() {
  isFighting = true;
  checkWeapon.SetCoolDown(eng::Time::time(), kFirstChoice);
}

void SpiderBrain::StopFighting() {
  isFighting = false;
  for (SpiderFightingHelper* h : fightingHelpers) h->StopFighting();
}

void SpiderBrain::FixedUpdate() {
  SpiderController* c = _spiderController;
  if (!isFighting || !c || c->IsDead() || c->IsStunned() || c->IsFreeze()) return;
  SpiderController* enemy = TargetSpider();
  if (!enemy || enemy->IsDead()) return;
  Weapon* held = _weaMan ? _weaMan->equippedWeapon.get() : nullptr;
  if (!held) {
    UnarmedStep();
    return;
  }
  // This loop runs on each armed step, so StartFighting has to bear repeated calls; the base
  // version returns at once when already fighting. A change of weapon needs no handling of its
  // own.
  for (SpiderFightingHelper* h : fightingHelpers) {
    if (h->type == held->Type) {
      h->gameObject()->SetActive(true);
      h->StartFighting();
    } else {
      h->gameObject()->SetActive(false);
      h->StopFighting();
    }
  }
}

void SpiderBrain::UnarmedStep() {
  SpiderController* c = _spiderController;
  const float now = eng::Time::time();
  // A weapon still given up is passed along to be left out; once its time is over, null is passed
  // and it can be chosen again. Between choices the old target stands.
  if (checkWeapon.IsCoolDownAndSetCoolDown(now))
    _targetWeapon = AiSense::NearestFreeWeapon(*c, GivenUp(givenUp_.get()) ? givenUp_.get() : nullptr);
  FightingState = Fighting_State::NoWeapon_CheckWeaponCooldown;
  if (!_moveHelper) return;
  Vec2 p = c->GetPosition();
  // An item in reach comes first and ends the step, but _targetWeapon stays, so the creature
  // returns to it afterwards.
  if (InGameItem* item = AiSense::NearestItem(*c, kItemReach)) {
    _moveHelper->SetMoveTarget(true, item->transform()->position().xy());
    return;
  }
  Weapon* w = _targetWeapon.get();
  // The target may have been picked up since it was chosen, so this is checked on each step.
  if (!w || w->equipped) {
    SpiderController* e = TargetSpider();
    if (!e) {
      _moveHelper->SetMoveTarget(true, p);
      return;
    }
    if (c->GetDistanceTo(e->GetPosition()) > c->GetAttackRange()) _moveHelper->RandomMove();
    else _moveHelper->KeepRangeWithTarget(e, e->GetAttackRange());
    FightingState = Fighting_State::NoWeapon_Escaping;
    return;
  }
  Vec2 to = w->GetPosition();
  WatchHeadway(w, Vec2::Distance(p, to));
  // WatchHeadway may just have cleared or swapped the target. After a swap this step still heads
  // for the old w; the new one counts from the next step.
  if (!_targetWeapon) {
    FightingState = Fighting_State::NoWeapon_PickingWeapon;
    return;
  }
  Vec2 d = (to - p).Normalized();
  // In clear view (the first thing on the line is a weapon) it is leapt at, however near;
  // hidden behind ground it is walked to.
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(p, d, kSightRay, checkWeaponLayerMask, true);
  bool seen = hit && hit.collider->gameObject() && hit.collider->gameObject()->GetComponentInParent<Weapon>();
  if (!seen) {
    _moveHelper->SetMoveTarget(true, to);
  } else if (c->IsGrounded()) {
    _moveHelper->Jump(d);
  } else {
    _moveHelper->WebMaker(d);
  }
  FightingState = Fighting_State::NoWeapon_PickingWeapon;
}

bool SpiderBrain::GivenUp(const Weapon* w) const { return w && w == givenUp_.get() && eng::Time::time() < givenUpUntil_; }

// Headway is measured from the best distance on record: after 300, only a distance below 292
// restarts the clock. 295 leaves the record at 300, so small gains still add up. Clearing watched_
// makes the next call start a fresh watch.
void SpiderBrain::WatchHeadway(Weapon* w, float distance) {
  const float now = eng::Time::time();
  if (w != watched_.get() || distance < watchedBest_ - kHeadway) {
    watched_ = w;
    watchedBest_ = distance;
    watchedSince_ = now;
    return;
  }
  if (now - watchedSince_ < kGiveUpAfter) return;
  givenUp_ = w;
  givenUpUntil_ = now + kGiveUpFor;
  watched_ = nullptr;
  // Another weapon, if there is one; otherwise the creature keeps away from the enemy.
  _targetWeapon = AiSense::NearestFreeWeapon(*_spiderController, w);
}

void SpiderBrain::OnLossWeapon() {
  if (!isFighting || !isActiveAndEnabled()) return;
  int r = eng::Random::Range(0, 100);
  // With a value of 30, draws from 0 to 29 start the reach.
  if (changeVaccumWhenLoseWeapon > static_cast<float>(r)) StartCoroutine(ReachForWeapon());
}

// Only the pointer is handed on, so the orders must outlive their use by the brain, the helpers
// and the planner.
void SpiderBrain::SetOrders(const AiOrders* o) {
  orders = o;
  for (SpiderFightingHelper* h : fightingHelpers) h->orders = o;
  if (_moveHelper) _moveHelper->orders = o;
}

void SpiderBrain::PressPickup(bool isPress) {
  if (orders && orders->equip) {
    orders->equip(isPress);
    return;
  }
  if (_weaMan) _weaMan->OnEquip(isPress);
  if (_vaccum) _vaccum->OnEquip(isPress);
}

// The press is repeated on each physics step until a weapon is in hand, then released. If one was
// picked up during the first wait, only the release is sent.
eng::Sequence SpiderBrain::ReachForWeapon() {
  co_await eng::WaitForSeconds{eng::Random::Range(1.f, 2.f)};
  while (_weaMan && !_weaMan->equippedWeapon) {
    PressPickup(true);
    co_await eng::WaitForFixedUpdate{};
  }
  PressPickup(false);
}

SB_COMPONENT(SpiderBrain)

}  // namespace sb
