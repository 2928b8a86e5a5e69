#pragma once
// Speeds any projectile up by a factor each step until it reaches its top speed.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace sb {

class BulletAcceleration : public eng::Behaviour {
 public:
  float maxVelocity = 0;
  float acceleration = 1;
  eng::Ref<eng::Rigidbody2D> _body;

  void Fields(eng::FieldVisitor& v) override {
    v("maxVelocity", maxVelocity);
    v("acceleration", acceleration);
  }
  void Awake() override { _body = GetComponent<eng::Rigidbody2D>(); }
  void FixedUpdate() override;
};

}  // namespace sb
