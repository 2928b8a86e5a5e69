/*
 * Multiplies the body's velocity while its speed is below the limit; the last multiplication may
 * carry it past the limit.
 */
#include "game/weapons/BulletAcceleration.h"

#include "game/shared/Singleton.h"

namespace sb {

void BulletAcceleration::FixedUpdate() {
  if (!_body) return;
  eng::Vec2 v = _body->velocity();
  if (v.Length() < maxVelocity) _body->SetVelocity(v * acceleration);
}

}  // namespace sb

using sb::BulletAcceleration;
SB_COMPONENT(BulletAcceleration)
