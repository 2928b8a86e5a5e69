#include "game/ai/GrenadeHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;

void GrenadeHelper::DoAttack() {
  if (isAttacking) return;
  StartCoroutine(ThrowSequence());
}

GrenadeHelper::Throw GrenadeHelper::AimThrow(Vec2 from, Vec2 to, Vec2 velocity, float impulseSpeed, float maxSpeed,
                                             float gravity, bool comeDown) {
  constexpr float kOnTarget = 4;
  Vec2 offset = to - from;
  float side = offset.x < 0 ? -1.f : 1.f;
  Throw best;
  // From 40 degrees below the level towards the target's side to 40 degrees leaning back;
  // the thrower's own body does not stand in the way of a flat throw.
  for (int deg = -40; deg <= 130; ++deg) {
    float a = static_cast<float>(deg) * 0.017453292f;
    Vec2 d{side * std::cos(a), std::sin(a)};
    Vec2 v = velocity + d * impulseSpeed;
    float speed = v.Length();
    if (speed > maxSpeed) v = v + (v.Normalized() * maxSpeed - v) * 0.5f;
    float t, miss;
    if (comeDown) {
      // Coming down through the target's height.
      float disc = v.y * v.y - 2 * gravity * offset.y;
      if (gravity <= 0 || disc < 0) continue;
      t = (v.y + std::sqrt(disc)) / gravity;
      miss = std::fabs(v.x * t - offset.x);
    } else {
      // Where it passes the target, on the way up or down: either way it meets the body.
      if (v.x * side <= 0) continue;
      t = offset.x / v.x;
      miss = std::fabs(v.y * t - gravity * t * t / 2 - offset.y);
    }
    if (t <= 0) continue;
    bool onTarget = miss <= kOnTarget, bestOnTarget = best.miss <= kOnTarget;
    if (onTarget ? (!bestOnTarget || t < best.flightTime) : (!bestOnTarget && miss < best.miss))
      best = {d, t, miss};
  }
  return best;
}

void GrenadeHelper::AimAtEnemy() {
  Weapon* w = GetCurrentWeapon();
  SpiderController* e = NearestEnemy();
  if (!w || !e || e->IsDead() || !_weaponMan || !w->rb2D) return;
  float impulse = _weaponMan->throwForce / std::max(w->rb2D->mass, 1e-3f);
  float gravity = -eng::Physics2D::gravity().y * w->rb2D->gravityScale;
  Vec2 from = w->GetPosition(), to = e->GetAimPosition();
  Vec2 enemyVelocity = e->body ? e->body->velocity() : Vec2{};
  Throw aim = AimThrow(from, to, w->rb2D->velocity(), impulse, Weapon::kMaxSpeed, gravity, ComesDownOnTarget());
  // Twice round: the flight time of the first aim tells how far ahead to aim the second.
  for (int i = 0; i < 2; ++i) {
    Vec2 lead = enemyVelocity * std::min(aim.flightTime, kMaxLead);
    aim = AimThrow(from, to + Vec2{lead.x, 0}, w->rb2D->velocity(), impulse, Weapon::kMaxSpeed, gravity,
                   ComesDownOnTarget());
  }
  AimWeapon(aim.direction);
}

eng::Sequence GrenadeHelper::ThrowSequence() {
  isAttacking = true;
  eng::Ref<Weapon> thrown = GetCurrentWeapon();
  co_await eng::WaitForSeconds{kArmDelay};
  // The trigger arms it and stays pressed; the throw takes the weapon out of the hand.
  Fire(true);
  co_await eng::WaitForSeconds{eng::Random::Range(kThrowAfterLeast, kThrowAfterMost)};
  // Turned to come down on the enemy rather than at it: thrown straight at it, the arc
  // would fall short.
  if (thrown && thrown.get() == GetCurrentWeapon()) AimAtEnemy();
  OnEquip(true);
  float run = kRunTime;
  while (run > 0 && thrown) {
    if (_moveHelper) _moveHelper->MoveToTarget(thrown->GetPosition(), kRunDistance);
    run -= eng::Time::fixedDeltaTime();
    co_await eng::WaitForFixedUpdate{};
  }
  isAttacking = false;
}

SB_COMPONENT(GrenadeHelper)

}  // namespace sb
