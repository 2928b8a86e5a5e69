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

Vec2 GrenadeHelper::LobDirection(Vec2 from, Vec2 to, Vec2 velocity, float impulseSpeed, float maxSpeed,
                                 float gravity) {
  Vec2 offset = to - from;
  float side = offset.x < 0 ? -1.f : 1.f;
  Vec2 best{0, 1};
  float bestMiss = 1e30f;
  // Steep throws only, from 50 degrees above the ground towards the target to 50 degrees
  // leaning back: a flat one meets the thrower's own legs.
  for (int deg = 50; deg <= 130; ++deg) {
    float a = static_cast<float>(deg) * 0.017453292f;
    Vec2 d{side * std::cos(a), std::sin(a)};
    Vec2 v = velocity + d * impulseSpeed;
    float speed = v.Length();
    if (speed > maxSpeed) v = v + (v.Normalized() * maxSpeed - v) * 0.5f;
    float miss;
    float disc = v.y * v.y - 2 * gravity * offset.y;
    if (gravity <= 0 || disc < 0) {
      miss = 1e20f;
    } else {
      float t = (v.y + std::sqrt(disc)) / gravity;  // coming down through the target's height
      miss = std::fabs(v.x * t - offset.x);
    }
    if (miss < bestMiss) {
      bestMiss = miss;
      best = d;
    }
  }
  return best;
}

void GrenadeHelper::AimLob() {
  Weapon* w = GetCurrentWeapon();
  SpiderController* e = NearestEnemy();
  if (!w || !e || e->IsDead() || !_weaponMan || !w->rb2D) return;
  float impulse = _weaponMan->throwForce / std::max(w->rb2D->mass, 1e-3f);
  float gravity = -eng::Physics2D::gravity().y * w->rb2D->gravityScale;
  AimWeapon(LobDirection(w->GetPosition(), e->GetAimPosition(), w->rb2D->velocity(), impulse, Weapon::kMaxSpeed,
                         gravity));
}

eng::Sequence GrenadeHelper::ThrowSequence() {
  isAttacking = true;
  eng::Ref<Weapon> thrown = GetCurrentWeapon();
  co_await eng::WaitForSeconds{kArmDelay};
  // The trigger arms it; it stays pressed, the throw takes the weapon out of the hand.
  Fire(true);
  co_await eng::WaitForSeconds{eng::Random::Range(0.25f, 0.5f)};
  // Thrown straight at the enemy a grenade meets the thrower's own legs a few units out
  // and drops at its feet, two seconds before it goes off; a high arc clears them.
  if (LobsThrow()) AimLob();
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
