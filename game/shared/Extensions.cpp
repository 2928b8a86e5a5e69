/*
 * Small conversions for padded numbers, plane vectors and calendar months.
 */
#include "game/shared/Extensions.h"

#include <cmath>

namespace sb {

std::string NumberExtension::Mordify000Number(long long n) {
  if (n < 10) return "00" + std::to_string(n);
  if (n < 100) return "0" + std::to_string(n);
  return std::to_string(n);
}

eng::Vec2 Vector2Extension::Rotate(eng::Vec2 v, float degrees) {
  // Multiplying by pi / 180 turns degrees into radians.
  float r = degrees * 0.017453292f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Vector2Extension::ProjectDistance(eng::Vec2 v1, eng::Vec2 v2) {
  if (v1.SqrLength() == 0) return 0;
  return eng::Vec2::Dot(v1, v2);
}

int DateTimeExtension::MonthDifference(const DateTime& l, const DateTime& r) {
  // January 2025 against November 2024 gives 1 * 12 + 1 - 11 = 2; the result is negative when l is
  // earlier.
  return (l.year - r.year) * 12 + l.month - r.month;
}

}  // namespace sb
