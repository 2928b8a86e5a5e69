#pragma once
// Brings a loose platform back towards rest: brakes its motion in proportion to its speed
// above a threshold, and its turning by a torque against it.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace sb {

class PlatfromStabilizer : public eng::Behaviour {
 public:
  float stabilizeForce = 1;
  float angularStabilizeForce = 1;
  float minVelocity = 0;         // units per second
  float angularMinVelocity = 0;  // degrees per second
  eng::Rigidbody2D* _rigidbody2D = nullptr;  // found at start

  void Fields(eng::FieldVisitor& v) override {
    v("stabilizeForce", stabilizeForce);
    v("angularStabilizeForce", angularStabilizeForce);
    v("minVelocity", minVelocity);
    v("angularMinVelocity", angularMinVelocity);
  }
  void Start() override { _rigidbody2D = GetComponent<eng::Rigidbody2D>(); }
  void FixedUpdate() override;
};

}  // namespace sb
