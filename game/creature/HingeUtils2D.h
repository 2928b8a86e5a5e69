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
  // std::fmod(x, 360) to the bit, without the library call for the angles limbs have
  // (within two turns either way), which every motor asks for three times a step.
  static float Mod360(float x) {
    if (x < 360 && x > -360) return x;
    // Within a turn more, taking one turn off is exact (Sterbenz), and fmod's zero keeps x's sign.
    if (x >= 360 && x < 720) return x - 360;
    if (x <= -360 && x > -720) return x == -360 ? -0.f : x + 360;
    return Fmod360(x);
  }

  // Torque that grows linearly with the error: maxTorque at a full turn.
  static float CalculateMotorTorque(float maxTorque, float rotationNeeded);
  // Full speed towards the error, or 0 inside the threshold.
  static float CalculateMotorSpeed(float speed, float neededRotation, float minimumThreshold);

 private:
  static float Fmod360(float x);
};

}  // namespace sb
