#pragma once
// Angle arithmetic shared by the limb motors, the body stabilizer and weapon aiming. The
// small ones are written here, where the callers see them: every limb motor asks for them
// every step.
#include <cmath>

namespace sb {

class HingeUtils2D {
 public:
  // Signed shortest turn (degrees) from start to target; both must lie in [0, 360),
  // otherwise 0.
  static float GetClosestRotation(float start, float target) {
    if (start < 0 || start >= 360 || target < 0 || target >= 360) return 0;
    float a = std::fabs(start - target);
    if (a > 180) a = 360 - a;
    return std::fabs(Mod360(a + start) - target) < 2 ? a : -a;
  }
  // angle mod 360 into [0, 360).
  static float NormaliseAngle(float angle) {
    float a = Mod360(angle);
    if (a < 0) a += 360;
    return a >= 360 ? 0 : a;
  }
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
  static float CalculateMotorTorque(float maxTorque, float rotationNeeded) {
    return maxTorque / 100 * (std::fabs(rotationNeeded) / 360 * 100);
  }
  // Full speed towards the error, or 0 inside the threshold.
  static float CalculateMotorSpeed(float speed, float neededRotation, float minimumThreshold) {
    if (std::fabs(neededRotation) < minimumThreshold) return 0;
    return neededRotation <= 0 ? -speed : speed;
  }

 private:
  static float Fmod360(float x);
};

}  // namespace sb
