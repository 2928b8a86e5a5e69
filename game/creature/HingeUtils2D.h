#pragma once
// Angle arithmetic shared by the limb motors, the body stabilizer and weapon aiming.
namespace sb {

class HingeUtils2D {
 public:
  // Signed shortest turn (degrees) from start to target; both must lie in [0, 360),
  // otherwise 0.
  static float GetClosestRotation(float start, float target);
  // angle mod 360 into [0, 360).
  static float NormaliseAngle(float angle);
  // Torque that grows linearly with the error: maxTorque at a full turn.
  static float CalculateMotorTorque(float maxTorque, float rotationNeeded);
  // Full speed towards the error, or 0 inside the threshold.
  static float CalculateMotorSpeed(float speed, float neededRotation, float minimumThreshold);
};

}  // namespace sb
