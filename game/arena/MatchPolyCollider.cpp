/*
 * Copies outline, offset, pose and local scale to the second polygon at start, then only the pose
 * in each physics step. CopyPose is static because MatchBoxCollider uses it too.
 */
#include "game/arena/MatchPolyCollider.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(MatchPolyCollider)

void MatchPolyCollider::CopyPose(const eng::Transform& from, eng::Transform& to, bool withScale) {
  to.SetPosition(from.position());
  to.SetRotation(from.rotation());
  // Local scale ignores the parents, so the world sizes agree only if the parents' scales do.
  if (withScale) to.SetLocalScale(from.localScale());
}

void MatchPolyCollider::Start() {
  if (!original || !target) return;
  // Our colliders carry one path each: copying the path is copying the outline.
  target->points = original->points;
  target->offset = original->offset;
  CopyPose(*original->transform(), *target->transform(), true);
  target->Refresh();
}

void MatchPolyCollider::FixedUpdate() {
  if (!original || !target) return;
  CopyPose(*original->transform(), *target->transform(), false);
}

}  // namespace sb
