#pragma once
// The one place where game units meet Box2D's metres. Only the physics room's own
// sources include this header; everything outside the room speaks game units.
//
// Box2D moves a body at most 2 m per step. The game's speeds reach 1000 units/s, which at
// 0.05 m per unit is 1 m per 0.02 s step: half the limit, while a 1-unit limb is still
// 5 cm, well above Box2D's slop. Masses are the same on both sides, so forces and
// impulses scale like lengths, torques and inertia by the square.
#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace eng::physics {

inline constexpr float kMetersPerUnit = 0.05f;
inline constexpr float kUnitsPerMeter = 1.0f / kMetersPerUnit;

inline b2Vec2 ToB2(Vec2 v) { return {v.x * kMetersPerUnit, v.y * kMetersPerUnit}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x * kUnitsPerMeter, v.y * kUnitsPerMeter}; }

// Lengths, speeds, accelerations, forces and impulses.
inline float LenToB2(float units) { return units * kMetersPerUnit; }
inline float LenFromB2(float meters) { return meters * kUnitsPerMeter; }

// Torques, angular impulses and rotational inertia.
inline float TorqueToB2(float t) { return t * kMetersPerUnit * kMetersPerUnit; }
inline float TorqueFromB2(float t) { return t * kUnitsPerMeter * kUnitsPerMeter; }

inline float AngleToB2(float degrees) { return degrees * kDeg2Rad; }
inline float AngleFromB2(float radians) { return radians * kRad2Deg; }

}  // namespace eng::physics
