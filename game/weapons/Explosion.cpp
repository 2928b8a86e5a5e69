/*
 * Waits out kArmDelay, then runs its passes on each physics step until the knock-back time is
 * over. The first pass deals damage and pushes; later ones only push. Start derives the deadlines
 * from a single clock reading, and Update removes the object once destroyAfter has gone by.
 */
#include "game/weapons/Explosion.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void Explosion::Fields(eng::FieldVisitor& v) {
  v("damage", damage);
  v("explosionEffect", explosionEffect);
  v("destroyAfter", destroyAfter);
  v("knockBackTime", knockBackTime);
  v("layers", layers);
  v("damageRadius", damageRadius);
  v("knockBackRadius", knockBackRadius);
  v("knockBackStrength", knockBackStrength);
}

Vec2 Explosion::Push(Vec2 centre, Vec2 closest, float radius, float strength) {
  Vec2 offset = closest - centre;
  float d = offset.Length();
  // At the centre there is no direction to push in, and the division below would be by zero.
  if (d <= 0) return {};
  // Radius 4 at distance 2 doubles the strength; at distance 0.01 the ratio of 400 is cut to
  // kMaxPushFactor.
  float factor = std::clamp(radius / d, 0.f, kMaxPushFactor);
  return offset.Normalized() * strength * factor;
}

void Explosion::Start() {
  float now = eng::Time::time();
  timeExploy = now;
  _destroyAt = now + destroyAfter;
  _knockbackTill = now + knockBackTime;
  if (_impulseSource) _impulseSource->GenerateImpulse();
  if (explosionEffect) scene()->Instantiate(explosionEffect.get(), transform()->position(), transform()->rotation());
  canDealDamage = true;
}

void Explosion::FixedUpdate() {
  float now = eng::Time::time();
  // A small tolerance keeps the step that lands exactly on the arm delay in.
  if (now + 1e-4f < timeExploy + kArmDelay || now >= _knockbackTill) return;
  Passes();
}

void Explosion::Passes() {
  Vec2 centre = transform()->position().xy();
  auto colliders = eng::Physics2D::OverlapCircleAll(centre, knockBackRadius, layers);
  if (canDealDamage) {
    for (eng::Collider2D* c : colliders) {
      auto* target = c->gameObject()->GetComponent<IDamageable>();
      if (!target) continue;
      Vec2 closest = c->ClosestPoint(centre);
      // Reach is measured to the collider's nearest point, so a large body is hurt when just its
      // edge is inside. The candidates come from knockBackRadius, so a damageRadius beyond that
      // gains nothing.
      if (Vec2::Distance(centre, closest) < damageRadius) target->Damage(HitAt(centre, closest, true));
    }
    // Cleared even if nobody was in reach: whoever enters later is pushed but not hurt.
    canDealDamage = false;
  }
  for (eng::Collider2D* c : colliders) {
    auto* target = c->gameObject()->GetComponent<IDamageable>();
    if (!target) continue;
    Vec2 closest = c->ClosestPoint(centre);
    target->Impact(HitAt(centre, closest, false));
  }
}

Hit Explosion::HitAt(Vec2 centre, Vec2 closest, bool hurts) const {
  Hit hit;
  hit.damage = hurts ? damage : 0;
  // Both kinds of hit carry the push; only damage, stun and tear depend on the flag.
  hit.force = Vec3(Push(centre, closest, knockBackRadius, knockBackStrength), 0);
  hit.point = Vec3(closest, 0);
  hit.attacker = firedBy.get();
  hit.family = family;
  hit.stun = hurts;
  hit.isTear = hurts;
  return hit;
}

void Explosion::Update() {
  if (eng::Time::time() > _destroyAt) scene()->Destroy(gameObject());
}

}  // namespace sb

using sb::Explosion;
SB_COMPONENT(Explosion)
