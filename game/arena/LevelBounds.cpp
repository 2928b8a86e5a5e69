/*
 * Markers at (-10, -5) and (10, 5) give centre (0, 0) and size (20, 10); swapped markers give a
 * negative size.
 */
#include "game/arena/LevelBounds.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(LevelBounds)

bool LevelBounds::GetBounds(Bounds& out) const {
  if (!min || !max) return false;
  eng::Vec3 a = min->transform.position(), b = max->transform.position();
  out.center = (a + b) * 0.5f;
  out.size = {b.x - a.x, b.y - a.y, 0};
  return true;
}

}  // namespace sb
