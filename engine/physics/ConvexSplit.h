#pragma once
// Splits a simple polygon into convex pieces that Box2D can carry.
#include <vector>

#include "engine/core/Math.h"

namespace eng::physics {

// Each piece is counter-clockwise and has at most `maxVertices` corners. The outline may
// be given in either winding; repeated points and straight corners are dropped first.
// Returns no pieces for an outline that is not a simple polygon with area.
std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& outline, int maxVertices = 8);

// Twice the signed area (counter-clockwise positive).
float SignedArea2(const std::vector<Vec2>& poly);

}  // namespace eng::physics
