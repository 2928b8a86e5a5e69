#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/creature/HingeSpringToTarget.h"
#include "game/creature/HingeUtils2D.h"

namespace {

using sb::HingeUtils2D;

TEST(HingeUtils2D, ClosestRotation) {
  struct Case { float start, target, expected; };
  for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{-5, 10, 0}, Case{90, 360, 0}, Case{90, 90, 0},
                 Case{0, 180, 180}, Case{359, 1, 2}, Case{270, 90, 180}})
    EXPECT_FLOAT_EQ(HingeUtils2D::GetClosestRotation(c.start, c.target), c.expected) << c.start << " -> " << c.target;
}

TEST(HingeUtils2D, NormaliseAngle) {
  struct Case { float in, out; };
  for (Case c : {Case{0, 0}, Case{360, 0}, Case{-90, 270}, Case{725, 5}, Case{-720, 0}})
    EXPECT_FLOAT_EQ(HingeUtils2D::NormaliseAngle(c.in), c.out) << c.in;
}

// The motors' shortcut for the remainder is the library's to the bit: the sign of a zero,
// the turns at the edges of its ranges, and what lies beyond them.
TEST(HingeUtils2D, Mod360IsFmodToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> xs = {0.f, -0.f, 1e-30f, -1e-30f, 359.99997f, 360, 360.00003f, 719.99994f, 720, 1e5f,
                           -359.99997f, -360, -360.00003f, -719.99994f, -720, -1e5f, inf, -inf,
                           std::numeric_limits<float>::quiet_NaN()};
  for (float x = -1500; x <= 1500; x += 0.37f) xs.push_back(x);
  for (float x : xs) {
    float want = std::fmod(x, 360.f), got = HingeUtils2D::Mod360(x);
    EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << x;
  }
}

// With the default strength 500 and speed 200: 90 degrees off turns at full speed with
// 125 torque; inside 5 degrees the motor holds still with a torque below 7.
TEST(HingeUtils2D, MotorTorqueAndSpeed) {
  EXPECT_FLOAT_EQ(HingeUtils2D::CalculateMotorTorque(500, 90), 125);
  EXPECT_FLOAT_EQ(HingeUtils2D::CalculateMotorTorque(500, -90), 125);
  EXPECT_LT(HingeUtils2D::CalculateMotorTorque(500, 4.9f), 7);
  EXPECT_FLOAT_EQ(HingeUtils2D::CalculateMotorSpeed(200, 90, 5), 200);
  EXPECT_FLOAT_EQ(HingeUtils2D::CalculateMotorSpeed(200, -90, 5), -200);
  EXPECT_FLOAT_EQ(HingeUtils2D::CalculateMotorSpeed(200, 4.9f, 5), 0);
}

// A limb lying exactly at 0 reads 360, which the comparison refuses: the motor rests.
TEST(HingeUtils2D, MotorAngleOfTheLimb) {
  EXPECT_FLOAT_EQ(sb::HingeSpringToTarget::MotorAngle(0), 360);
  EXPECT_FLOAT_EQ(sb::HingeSpringToTarget::MotorAngle(-10), 350);
  EXPECT_FLOAT_EQ(sb::HingeSpringToTarget::MotorAngle(370), 10);
  EXPECT_FLOAT_EQ(HingeUtils2D::GetClosestRotation(sb::HingeSpringToTarget::MotorAngle(0), 45), 0);
}

}  // namespace
