/*
 * Copies only the target's position, never its rotation; without a target the object stays put.
 */
#include "game/arena/FollowTransform.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(FollowTransform)

void FollowTransform::Follow() {
  if (transformToFollow) transform()->SetPosition(transformToFollow->transform.position());
}

}  // namespace sb
