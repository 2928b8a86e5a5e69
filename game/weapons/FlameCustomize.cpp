/*
 * Turns a range into particle lifetimes: 50 gives the main flame 0.5, and the small flame and the
 * smoke 1 each.
 */
#include "game/weapons/FlameCustomize.h"

#include "game/shared/Singleton.h"

namespace sb {

void FlameCustomize::SetRange(float range) {
  if (mainFlame) mainFlame->main.startLifetime = range / 100;
  if (smallFlame) smallFlame->main.startLifetime = range / 50;
  if (smoke) smoke->main.startLifetime = range / 50;
}

}  // namespace sb

using sb::FlameCustomize;
SB_COMPONENT(FlameCustomize)
