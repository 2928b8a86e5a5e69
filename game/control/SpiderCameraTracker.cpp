/*
 * Moves a framing point to the creature body's world position on every physics step, after looking
 * up the camera objects above it once on waking.
 */
#include "game/control/SpiderCameraTracker.h"

#include "game/control/AcquireCameraTargets.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(SpiderCameraTracker)

void SpiderCameraTracker::Fields(eng::FieldVisitor& v) {
  v("index", index);
  v("baseWeight", baseWeight);
  v("spiderHealthSystem", spiderHealthSystem);
  v("deathTimer", deathTimer);
  v("cameraMoveZone", cameraMoveZone);
}

void SpiderCameraTracker::Awake() {
  targetGroup = GetComponentInParent<eng::CameraTargetGroup>();
  cameraTargets = GetComponentInParent<AcquireCameraTargets>();
}

void SpiderCameraTracker::FixedUpdate() {
  // With no body set, the point stays where it last was.
  if (spiderHealthSystem) transform()->SetPosition(spiderHealthSystem->transform()->position());
}

}  // namespace sb
