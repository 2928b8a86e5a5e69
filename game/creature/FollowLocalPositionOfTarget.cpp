/*
 * Registers the component that copies its target's local position on every update.
 */
#include "game/creature/FollowLocalPositionOfTarget.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(FollowLocalPositionOfTarget)

}  // namespace sb
