#include "game/match/AutoplayBot.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/creature/SpiderController.h"
#include "game/match/MatchControls.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

SB_COMPONENT(AutoplayBot)

void AutoplayBot::Awake() {
  MatchControls::enableController = [this](SpiderController* s) {
    Release();
    spider_ = s;
  };
  MatchControls::disableController = [this] {
    Release();
    spider_ = nullptr;
  };
}

void AutoplayBot::OnDestroy() { MatchControls::Reset(); }

SpiderController* AutoplayBot::controlled() const { return static_cast<SpiderController*>(spider_.get()); }

// Lets go of every button, as a person's input does when it is switched off.
void AutoplayBot::Release() {
  if (SpiderController* s = controlled()) {
    s->OnMove({0, 0});
    s->OnJump(false);
    if (auto* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true)) hand->OnFire(false);
  }
  jumpHeld_ = 0;
  firing_ = false;
  stuckFor_ = 0;
}

void AutoplayBot::FixedUpdate() {
  SpiderController* s = controlled();
  if (!s || s->IsDead()) return;
  const eng::Vec2 at = s->GetPosition();
  WeaponManager* hand = s->gameObject()->GetComponentInChildren<WeaponManager>(true);
  const bool armed = hand && hand->equippedWeapon;

  // The nearest enemy in the fight.
  eng::Object* enemy = nullptr;
  float enemyDistance = std::numeric_limits<float>::max();
  if (auto* enemies = EnemySpawnManager::gInstance())
    for (eng::Object* o : enemies->GetAliveEnemyList())
      if (auto* e = o->GetComponent<SpiderController>()) {
        float d = (e->GetPosition() - at).Length();
        if (d < enemyDistance) {
          enemyDistance = d;
          enemy = o;
        }
      }

  // Unarmed, the nearest loose weapon comes first.
  eng::Vec2 goal = at;
  bool haveGoal = false;
  if (!armed && hand)
    if (auto* weapons = WeaponSpawnedManager::gInstance()) {
      float best = std::numeric_limits<float>::max();
      for (Weapon* w : weapons->GetCanPickupWeaponList()) {
        eng::Vec2 p = w->transform()->position().xy();
        float d = (p - at).Length();
        if (d < best) {
          best = d;
          goal = p;
          haveGoal = true;
        }
      }
    }
  if (!haveGoal && enemy) {
    goal = enemy->GetComponent<SpiderController>()->GetPosition();
    haveGoal = true;
  }

  eng::Vec2 move{0, 0};
  if (haveGoal) {
    float dx = goal.x - at.x;
    // Close enough to shoot: keep some distance instead of walking into the enemy.
    if (!(armed && enemy && enemyDistance < kFireRange * 0.5f)) move.x = std::fabs(dx) > 8 ? (dx > 0 ? 1.f : -1.f) : 0.f;
    if (goal.y > at.y + 40) move.y = 1;
  }
  s->OnMove(move);

  // Jump when the goal is above, or when the body has not got anywhere for a while.
  float speed = s->body ? s->body->velocity().Length() : 0;
  stuckFor_ = (move.x != 0 && speed < 20) ? stuckFor_ + eng::Time::fixedDeltaTime() : 0;
  if (jumpHeld_ > 0) {
    if (--jumpHeld_ == 0) s->OnJump(false);
  } else if (haveGoal && (goal.y > at.y + 60 || stuckFor_ > kStuckTime)) {
    s->OnJump(true);
    jumpHeld_ = 5;
    stuckFor_ = 0;
  }

  if (!hand) return;
  // A loose weapon within reach is taken; the trigger is pulled while an enemy is in range.
  if (!armed) {
    if (haveGoal && (goal - at).Length() < 30) {
      hand->OnEquip(true);
      hand->OnEquip(false);
    }
    return;
  }
  bool inRange = enemy && enemyDistance < kFireRange;
  if (inRange) hand->AimPosition(enemy->GetComponent<SpiderController>()->GetPosition());
  if (inRange != firing_) {
    hand->OnFire(inRange);
    firing_ = inRange;
  }
}

}  // namespace sb
