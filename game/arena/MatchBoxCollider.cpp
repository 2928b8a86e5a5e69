/*
 * Copies size, offset, pose and local scale to the second box at start, then only position and
 * rotation, so a later change of size or scale is not followed.
 */
#include "game/arena/MatchBoxCollider.h"

#include "game/arena/MatchPolyCollider.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(MatchBoxCollider)

void MatchBoxCollider::Start() {
  if (!original || !target) return;
  target->size = original->size;
  target->offset = original->offset;
  MatchPolyCollider::CopyPose(*original->transform(), *target->transform(), true);
  target->Refresh();
}

void MatchBoxCollider::FixedUpdate() {
  if (!original || !target) return;
  MatchPolyCollider::CopyPose(*original->transform(), *target->transform(), false);
}

}  // namespace sb
