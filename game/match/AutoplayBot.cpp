#include "game/match/AutoplayBot.h"

#include "game/ai/SpiderBrain.h"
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
  if (SpiderController* s = controlled()) stat_ = s->stat;
}

}  // namespace sb
