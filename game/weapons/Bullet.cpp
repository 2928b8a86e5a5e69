/*
 * Flies a shot and deals its damage. Each FixedUpdate sweeps a circle along the path covered since
 * the previous step; a hit on anything but the shooter's own body deals the area damage, then the
 * direct damage, and then halts the shot. The halted object stays in the scene until its lifetime
 * is over, with check switched off so that it sweeps no more. Both kinds of damage build their Hit
 * in HitOf, so they carry the same shooter and family.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/rules/IWeaponHolder.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void Bullet::Fields(eng::FieldVisitor& v) {
  v("damage", damage);
  v("playerLayerMask", playerLayerMask);
  v("worldLayerMask", worldLayerMask);
  v("playerScanRadius", playerScanRadius);
  v("AOERadius", AOERadius);
  v("power", power);
  v("impactEffect", impactEffect);
  v("effectHolder", effectHolder);
}

void Bullet::Awake() {
  _body = GetComponent<eng::Rigidbody2D>();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  spawnTime = eng::Time::time();
}

void Bullet::Start() {
  // The first sweep also covers the unit behind the muzzle.
  _lastPosition = transform()->position() - Vec3(transform()->up(), 0);
}

// Casting along the whole path keeps a fast shot from skipping a thin collider between two steps:
// at 100 units a second and 50 steps a second it moves 2 units at a time.
eng::RaycastHit2D Bullet::Sweep(float radius, eng::LayerMask mask, Vec2& direction, bool includeTriggers) const {
  Vec2 from = _lastPosition.xy();
  Vec2 to = transform()->position().xy();
  direction = (to - from).Normalized();
  float distance = Vec2::Distance(from, to);
  return eng::Physics2D::CircleCast(from, radius, direction, distance, mask, includeTriggers);
}

bool Bullet::IsShooters(const eng::Rigidbody2D* body) const {
  // With no shooter no body counts as the shooter's own, so the shot stops at whatever the sweep
  // finds.
  if (!body || !shooter) return false;
  return SpiderOf(body->gameObject()) == shooter;
}

eng::RaycastHit2D Bullet::CheckForCollisions(Vec2& direction) {
  return Sweep(playerScanRadius, worldLayerMask, direction);
}

void Bullet::FixedUpdate() {
  if (eng::Time::time() - spawnTime > kLifetime) scene()->Destroy(gameObject());
  if (check) {
    Vec2 direction;
    eng::RaycastHit2D hit = CheckForCollisions(direction);
    // The shooter's own body hides the rest of this step's path: the shot flies on.
    if (hit && !IsShooters(hit.rigidbody())) {
      if (_impulseSource) _impulseSource->GenerateImpulse();
      DamageAOE();
      TryDoDamage(hit, direction);
      StopProjectile(hit);
    }
  }
  // Moved on even after a hit on the shooter's body, so the next sweep begins where this one
  // ended.
  _lastPosition = transform()->position();
}

void Bullet::DamageAOE() {
  Vec2 here = transform()->position().xy();
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(here, AOERadius, playerLayerMask)) {
    auto* target = c->gameObject()->GetComponent<IDamageable>();
    if (!target || target->Spider() == shooter) continue;
    // The push points from the shot to the nearest point of the collider and has the length power,
    // with no falloff over distance.
    Vec2 push = (c->ClosestPoint(here) - here).Normalized() * power;
    target->Damage(HitOf(Vec3(push, 0), c->gameObject()->transform.position()));
  }
}

void Bullet::TryDoDamage(const eng::RaycastHit2D& hit, Vec2 direction) {
  eng::Rigidbody2D* body = hit.rigidbody();
  if (!canDealDamage || !body || IsShooters(body)) return;
  auto* target = body->gameObject()->GetComponent<IDamageable>();
  if (!target) return;
  // Cleared before the damage call and never set again here, so a shot deals its direct damage
  // once at most.
  canDealDamage = false;
  target->Damage(HitOf(Vec3(direction * power, 0), Vec3(hit.point, 0)));
}

Hit Bullet::HitOf(Vec3 force, Vec3 point) const {
  return Hit::Of(damage).From(shooter.get()).OfFamily(family).Pushing(force).At(point).Tearing();
}

void Bullet::StopProjectile(const eng::RaycastHit2D& hit) {
  transform()->SetPosition(Vec3(hit.point, 0));
  if (_body) {
    _body->SetPosition(hit.point);
    // Without this the body would keep its speed and carry the shot on past the point of contact.
    _body->SetVelocity({});
  }
  if (impactEffect) scene()->Instantiate(impactEffect.get(), Vec3(hit.point, 0), transform()->rotation());
  check = false;
  if (effectHolder) scene()->Destroy(effectHolder.get());
}

}  // namespace sb

using sb::Bullet;
SB_COMPONENT(Bullet)
