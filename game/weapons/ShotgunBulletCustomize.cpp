/*
 * Shapes the pellet cone by writing width, range and speed straight into one particle system, and
 * does nothing without it.
 */
#include "game/weapons/ShotgunBulletCustomize.h"

#include "game/shared/Singleton.h"

namespace sb {

void ShotgunBulletCustomize::SetWidth(float size) {
  if (!mainBullet) return;
  mainBullet->shape.shapeType = eng::ParticleShapeType::Arc;
  mainBullet->shape.arc = size;
  // Centres the arc on 90 degrees: a width of 40 starts at 70 and ends at 110.
  mainBullet->shape.rotation.z = 90 - size / 2;
  if (mainBullet->emission.bursts.empty()) mainBullet->emission.bursts.push_back({});
  // One and a half pellets per degree, rounded down: 40 gives 60, 15 gives 22.
  mainBullet->emission.bursts[0].count = static_cast<int>(size * 30 / 20);
}

void ShotgunBulletCustomize::SetRange(float range) {
  // Range is set as lifetime: 20 gives 0.5 s, which matches a speed of 40. SetSpeed leaves the
  // lifetime alone, so another speed changes the real reach.
  if (mainBullet) mainBullet->main.startLifetime = range * 0.5f / 20;
}

void ShotgunBulletCustomize::SetSpeed(float speed) {
  if (mainBullet) mainBullet->main.startSpeed = speed;
}

}  // namespace sb

using sb::ShotgunBulletCustomize;
SB_COMPONENT(ShotgunBulletCustomize)
