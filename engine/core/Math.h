/*
 * Provides the plain arithmetic that positions, angles, colours and rectangles are worked out
 * with. Nearly everything is defined inline and returns a new value; the compound operators change
 * their own object, and SmoothDamp updates the velocity passed to it. Angles are in degrees, with
 * counter-clockwise positive. Several helpers handle zero lengths or empty ranges themselves, so
 * callers get a defined value instead of a division by zero.
 */
#pragma once
// Small value types shared by every room: 2D/3D vectors, colours and the usual helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector this short has no reliable direction, so the result is zero and not of length 1.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
  // Signed angle from a to b in degrees, counter-clockwise positive.
  static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * kRad2Deg; }
  // Drops the sign, so the result is between 0 and 180.
  static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
  static Vec2 ClampMagnitude(Vec2 v, float max) {
    float l = v.Length();
    // (3, 4) with max 2.5 is scaled by 2.5 / 5 to (1.5, 2). The l > 0 test prevents a division by
    // zero when max is negative.
    return l > max && l > 0 ? v * (max / l) : v;
  }
  // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
  static constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // n must have length 1. (1, -1) against (0, 1) has dot -1 and gives (1, 1).
  static Vec2 Reflect(Vec2 d, Vec2 n) { return d - n * (2 * Dot(d, n)); }
  static Vec2 MoveTowards(Vec2 a, Vec2 b, float step) {
    Vec2 d = b - a;
    float l = d.Length();
    // Lands exactly on b once it is within reach, so repeated calls neither overshoot nor circle
    // it.
    return l <= step || l == 0 ? b : a + d * (step / l);
  }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be given where a Vec3 is expected, with z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "RRGGBB" or "RRGGBBAA" (a leading '#' is allowed); false when it does not parse.
  static bool FromHex(const char* hex, Color& out);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // Points on all four edges count as inside, unlike touching edges in Overlaps.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // True when the two share some area (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  // The smallest rectangle holding both.
  constexpr Rect Union(const Rect& o) const {
    // A rectangle of no size still counts as a point: a default Rect joined with {5, 5, 1, 1}
    // gives {0, 0, 6, 6}.
    float x0 = x < o.x ? x : o.x, y0 = y < o.y ? y : o.y;
    float x1 = x + width > o.x + o.width ? x + width : o.x + o.width;
    float y1 = y + height > o.y + o.height ? y + height : o.y + o.height;
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works on a falling range: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline float MoveTowards(float a, float b, float step) {
  return std::fabs(b - a) <= step ? b : a + Sign(b - a) * step;
}
// Floor rounds down, so negative input wraps upwards: -30 with length 360 gives -30 + 360 = 330.
// The clamp catches rounding just outside the range.
inline float Repeat(float t, float len) { return Clamp(t - std::floor(t / len) * len, 0.f, len); }
// Shortest difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float d = Repeat(to - from, 360.f);
  return d > 180.f ? d - 360.f : d;
}
// Eases current towards target like a damped spring. The velocity carries the motion from one call
// to the next, so the caller must keep it and pass the same variable again.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                        float maxSpeed = INFINITY) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime, x = omega * dt;
  // Approximates exp(-x) without calling it: x = 0.2 gives 1 / 1.22108, about 0.819.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance limits the speed; t2 is then the nearer point that this call eases
  // towards.
  float change = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
  float t2 = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = t2 + (change + temp) * e;
  // Both sides agree when the result has passed the target, going up or down. It then stops on the
  // target, with velocity 0 for a positive dt.
  if ((target - current > 0) == (out > target)) { out = target; velocity = (out - target) / dt; }
  return out;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, about 0.001 at 1000, but never falls below
  // 0.000008, so values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
}  // namespace Mathf

}  // namespace eng
