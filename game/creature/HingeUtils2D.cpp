/*
 * Takes the library remainder for angles that Mod360 cannot settle inline.
 */
#include "game/creature/HingeUtils2D.h"

#include <cmath>

namespace sb {

float HingeUtils2D::Fmod360(float x) { return std::fmod(x, 360.f); }

}  // namespace sb
