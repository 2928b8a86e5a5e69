#pragma once
// Polygon helpers for filled shapes.
#include <vector>

#include "engine/core/Math.h"

namespace eng::Geometry {

// Signed area; positive for counter-clockwise outlines.
float SignedArea(const std::vector<Vec2>& poly);
// Ear-clipping triangulation of a simple polygon (either winding). Returns index
// triples into `poly`; empty when fewer than three points.
std::vector<int> Triangulate(const std::vector<Vec2>& poly);
// The part of a convex polygon inside the axis-aligned box [lo, hi].
std::vector<Vec2> ClipToBox(const std::vector<Vec2>& convex, Vec2 lo, Vec2 hi);

}  // namespace eng::Geometry
