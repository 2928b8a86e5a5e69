#pragma once
// A framing point riding on a creature's body, for the target group above it.
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/CameraRig.h"
#include "game/creature/SpiderHealthSystem.h"

namespace sb {

class AcquireCameraTargets;

class SpiderCameraTracker : public eng::Behaviour {
 public:
  int index = 0;
  float baseWeight = 1;
  eng::CameraTargetGroup* targetGroup = nullptr;     // found above at creation
  eng::Ref<SpiderHealthSystem> spiderHealthSystem;   // the creature body it rides on
  AcquireCameraTargets* cameraTargets = nullptr;     // found above at creation
  float deathTimer = 0;
  eng::Ref<eng::BoxCollider2D> cameraMoveZone;
  bool _dying = false;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace sb
