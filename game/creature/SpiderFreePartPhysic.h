#pragma once
// Stiffens a limb segment with its relative joint while the creature stands still on
// the ground, and lets it swing on its hinge otherwise.
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace sb {

class SpiderController;
class Stabilizer;
class SpiderHealthSystem;

class SpiderFreePartPhysic : public eng::Behaviour {
 public:
  SpiderController* _controller = nullptr;  // found above; the creature outlives its parts
  Stabilizer* _stabilizer = nullptr;
  SpiderHealthSystem* _health = nullptr;
  eng::HingeJoint2D* hinge = nullptr;
  eng::RelativeJoint2D* relative = nullptr;
  float baseForce = 0, baseTorque = 0;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace sb
