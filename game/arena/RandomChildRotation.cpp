/*
 * Gives each direct child a random local angle between 0 and 180 degrees on Awake.
 */
#include "game/arena/RandomChildRotation.h"

#include "engine/core/Random.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(RandomChildRotation)

void RandomChildRotation::Awake() {
  for (eng::Transform* child : transform()->children()) child->SetLocalRotation(eng::Random::Range(0.f, 180.f));
}

}  // namespace sb
