/*
 * Start puts a motor at rest on the hinge and notes which references are missing. Each physics
 * step then takes the shortest turn from the limb's angle to the wanted one, sizes torque and
 * speed from it, and writes the motor back to the joint.
 */
#include "game/creature/HingeSpringToTarget.h"

#include <cmath>

#include "game/creature/HingeUtils2D.h"
#include "game/shared/Singleton.h"

namespace sb {

void HingeSpringToTarget::Fields(eng::FieldVisitor& v) {
  v("hinge", hinge);
  v("targetTransform", targetTransform);
  v("motorSpeed", motorSpeed);
  v("maxMotorStrength", maxMotorStrength);
  v("minMotorMoveThreshold", minMotorMoveThreshold);
  v("targetAngle", targetAngle);
}

void HingeSpringToTarget::Start() {
  noHinge_ = !hinge;
  noTarget_ = !targetTransform;
  _motor.motorSpeed = 0;
  _motor.maxMotorTorque = maxMotorStrength;
  if (auto* h = hinge.get()) {
    h->motor = _motor;
    h->useMotor = true;
  }
}

// Negative angles count back from a full turn: -30 gives 330.
float HingeSpringToTarget::MotorAngle(float c) {
  return c > 0 ? HingeUtils2D::Mod360(c) : 360 - HingeUtils2D::Mod360(std::fabs(c));
}

void HingeSpringToTarget::FixedUpdate() {
  eng::HingeJoint2D* h = hinge.get();
  if (noHinge_ || !h) return;
  eng::Rigidbody2D* limb = h->connectedBody.get();
  if (!limb) return;
  float wanted = noTarget_ || !targetTransform ? targetAngle : targetTransform->transform.localRotation();
  float c = MotorAngle(limb->transform()->localRotation());
  float error = HingeUtils2D::GetClosestRotation(c, HingeUtils2D::NormaliseAngle(wanted));
  // Torque is proportional to the error: with a strength of 500, an error of 90 degrees allows
  // 125. The 360 that MotorAngle gives for 0 makes the error, and so the torque, 0.
  _motor.maxMotorTorque = HingeUtils2D::CalculateMotorTorque(maxMotorStrength, error);
  // Our hinge turns its own body against the connected one, so the limb's angle moves
  // against the motor's sense: drive it the other way.
  _motor.motorSpeed = -HingeUtils2D::CalculateMotorSpeed(motorSpeed, error, minMotorMoveThreshold);
  h->motor = _motor;
}

SB_COMPONENT(HingeSpringToTarget)

}  // namespace sb
