#include "game/match/AutoplayBot.h"

#include "engine/core/Time.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/creature/SpiderController.h"
#include "game/match/MatchControls.h"
#include "game/shared/Singleton.h"
#include "game/weapons/PickUpVacuum.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

SB_COMPONENT(AutoplayBot)

void AutoplayBot::Awake() {
  // Each press goes to whichever creature the bot holds at that moment; between matches
  // and while the controls are away it goes nowhere.
  orders_.move = [this](eng::Vec2 v) {
    if (SpiderController* s = controlled()) s->OnMove(v);
  };
  orders_.jump = [this](bool press) {
    if (SpiderController* s = controlled()) s->OnJump(press);
  };
  orders_.fire = [this](bool press) {
    if (SpiderController* s = controlled())
      if (auto* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true)) hand->OnFire(press);
  };
  orders_.equip = [this](bool press) {
    SpiderController* s = controlled();
    if (!s) return;
    if (auto* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true)) hand->OnEquip(press);
    if (auto* vacuum = s->gameObject()->GetComponentInChildren<PickUpVacuum>(true)) vacuum->OnEquip(press);
  };
  orders_.aim = [this](eng::Vec2 d) {
    if (SpiderController* s = controlled())
      if (auto* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true)) hand->ManualAimDirection(d);
  };
  MatchControls::enableController = [this](SpiderController* s) { TakeOver(s); };
  MatchControls::disableController = [this] { Release(); };
}

void AutoplayBot::OnDestroy() {
  Release();
  MatchControls::Reset();
}

SpiderController* AutoplayBot::controlled() const { return static_cast<SpiderController*>(spider_.get()); }
SpiderBrain* AutoplayBot::brain() const { return static_cast<SpiderBrain*>(brain_.get()); }

void AutoplayBot::TakeOver(SpiderController* s) {
  Release();
  if (s) stat_ = s->stat;
  spider_ = s;
  if (!s) return;
  // The brain wakes (and finds its helpers) when its object is first switched on.
  s->SetBrain(true);
  SpiderBrain* b = s->GetComponentInChildren<SpiderBrain>(true);
  if (!b) return;
  brain_ = b;
  b->SetOrders(&orders_);
  b->SetAIDifficult(kBotLevel);
  b->StartFighting();
}

// Lets go of every button, as a person's input does when it is switched off, and puts
// the brain back to sleep.
void AutoplayBot::Release() {
  SpiderController* s = controlled();
  if (SpiderBrain* b = brain()) {
    b->StopFighting();
    b->SetOrders(nullptr);
  }
  if (s) {
    s->SetBrain(false);
    s->OnMove({0, 0});
    s->OnJump(false);
    if (auto* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true)) {
      hand->OnFire(false);
      hand->OnEquip(false);
    }
    if (auto* vacuum = s->gameObject()->GetComponentInChildren<PickUpVacuum>(true)) vacuum->OnEquip(false);
    stat_ = s->stat;
  }
  spider_ = nullptr;
  brain_ = nullptr;
}

void AutoplayBot::FixedUpdate() {
  SpiderController* s = controlled();
  if (!s) return;
  stat_ = s->stat;
  Unstick(*s);
}

eng::Sequence AutoplayBot::HopAndSwing(SpiderMoveHelper* mh, eng::Vec2 direction) {
  eng::Ref<SpiderMoveHelper> keep = mh;
  mh->Jump(direction);
  co_await eng::WaitForSeconds{kHopToSwing};
  if (SpiderMoveHelper* m = keep.get(); m && controlled()) m->WebMaker(direction);
}

// The planner has no map of the arena: against a step or a wall it walks on the spot
// for ever. A person would hop over, or swing when a hop is not enough.
void AutoplayBot::Unstick(SpiderController& s) {
  auto* mh = s.GetComponentInChildren<SpiderMoveHelper>(true);
  SpiderBrain* b = brain();
  const float now = eng::Time::time();
  const eng::Vec2 p = s.GetPosition();
  // Jumps that land back where they started count as standing still.
  const bool walking = b && b->isFighting && mh && mh->IsActive() && mh->moveQueue && !s.IsDead() &&
                       !s.IsFreeze() && !s.IsStunned();
  if (!walking) {
    sampleAt_ = now;
    sample_ = p;
    stuckCount_ = 0;
    return;
  }
  if (now - sampleAt_ < kStuckCheck) return;
  const bool stuck = eng::Vec2::Distance(p, sample_) < kStuckDistance &&
                     eng::Vec2::Distance(p, mh->TargetMovePosition) > kStuckDistance;
  sampleAt_ = now;
  sample_ = p;
  stuckCount_ = stuck ? stuckCount_ + 1 : 0;
  if (!stuck) return;
  eng::Vec2 way = (mh->TargetMovePosition - p).Normalized();
  eng::Vec2 up = s.GetUpDirection();
  // A line is shot only from the air: hop first, then swing, steeper every other time.
  eng::Vec2 over = (way + up * (stuckCount_ % 2 == 1 ? 1.f : 3.f)).Normalized();
  if (s.IsGrounded()) StartCoroutine(HopAndSwing(mh, over));
  else mh->WebMaker(over);
}

}  // namespace sb
