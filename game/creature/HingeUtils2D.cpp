#include "game/creature/HingeUtils2D.h"

#include <cmath>

namespace sb {

float HingeUtils2D::GetClosestRotation(float start, float target) {
  if (start < 0 || start >= 360 || target < 0 || target >= 360) return 0;
  float a = std::fabs(start - target);
  if (a > 180) a = 360 - a;
  return std::fabs(Mod360(a + start) - target) < 2 ? a : -a;
}

float HingeUtils2D::Fmod360(float x) { return std::fmod(x, 360.f); }

float HingeUtils2D::NormaliseAngle(float angle) {
  float a = Mod360(angle);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

float HingeUtils2D::CalculateMotorTorque(float maxTorque, float rotationNeeded) {
  return maxTorque / 100 * (std::fabs(rotationNeeded) / 360 * 100);
}

float HingeUtils2D::CalculateMotorSpeed(float speed, float neededRotation, float minimumThreshold) {
  if (std::fabs(neededRotation) < minimumThreshold) return 0;
  return neededRotation <= 0 ? -speed : speed;
}

}  // namespace sb
