#pragma once
// Drives a hinge's motor so that the limb hanging on it follows an animated target bone
// with a torque that grows with the error: the limb chases its pose yet still gives way
// to the ground and to hits.
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace sb {

class HingeSpringToTarget : public eng::Behaviour {
 public:
  eng::Ref<eng::HingeJoint2D> hinge;
  eng::Ref<eng::Object> targetTransform;
  float motorSpeed = 200;
  float maxMotorStrength = 500;
  float minMotorMoveThreshold = 5;
  float targetAngle = 0;
  eng::JointMotor2D _motor;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  // The connected body's local angle as the motor compares it: (0, 360], so that a
  // limb lying exactly at 0 reads 360 and is left alone.
  static float MotorAngle(float localAngle);

 private:
  bool noHinge_ = false, noTarget_ = false;  // what Start found missing
};

}  // namespace sb
