#pragma once
// Little helpers used all over the game.
#include <string>

#include "engine/core/Math.h"

namespace sb {

namespace NumberExtension {
// A non-negative whole number with at least three digits: 7 -> "007", 42 -> "042".
std::string Mordify000Number(long long n);
template <class T>
bool IsInRange(T x, T min, T max) {
  return min <= x && x <= max;
}
}  // namespace NumberExtension

namespace Vector2Extension {
// Turns v counter-clockwise by `degrees`.
eng::Vec2 Rotate(eng::Vec2 v, float degrees);
// 0 for a zero-length v1, else the dot product.
float ProjectDistance(eng::Vec2 v1, eng::Vec2 v2);
inline eng::Vec3 ToVector3(eng::Vec2 v, float z = 0) { return {v.x, v.y, z}; }
}  // namespace Vector2Extension

namespace Vector3Extension {
inline eng::Vec2 ToVector2(eng::Vec3 v) { return {v.x, v.y}; }
}  // namespace Vector3Extension

// A calendar date and time of day, local.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

namespace DateTimeExtension {
// Whole months from r to l; days are ignored.
int MonthDifference(const DateTime& l, const DateTime& r);
}  // namespace DateTimeExtension

}  // namespace sb
