/*
 * Replaces the base class's step: a hit makes a blast that takes over shooter, family and damage,
 * and then goes to StopProjectile. No damage method is called from this step.
 */
#include "game/weapons/BulletExplosion.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Explosion.h"

namespace sb {

void BulletExplosion::Fields(eng::FieldVisitor& v) {
  Bullet::Fields(v);
  v("rocketExplosion", rocketExplosion);
}

eng::RaycastHit2D BulletExplosion::CheckForCollisions(eng::Vec2& direction) {
  return Sweep(playerScanRadius, worldLayerMask, direction, false);
}

void BulletExplosion::FixedUpdate() {
  if (eng::Time::time() - spawnTime > kLifetime) scene()->Destroy(gameObject());
  if (check) {
    eng::Vec2 direction;
    eng::RaycastHit2D hit = CheckForCollisions(direction);
    if (hit) {
      if (_impulseSource) _impulseSource->GenerateImpulse();
      if (rocketExplosion) {
        Explosion* blast = scene()->Instantiate(rocketExplosion.get(), transform()->position());
        // Filling these in after creation is early enough: the blast reads them only in its
        // passes, which wait for kArmDelay after its Start.
        blast->firedBy = shooter;
        blast->family = family;
        blast->damage = damage;
      }
      StopProjectile(hit);
    }
  }
  _lastPosition = transform()->position();
}

}  // namespace sb

using sb::BulletExplosion;
SB_COMPONENT(BulletExplosion)
