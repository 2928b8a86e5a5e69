#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace eng::physics {

namespace {

float Cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a); }

// Whether p lies inside or on the triangle abc (counter-clockwise).
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross3(c, d, a), d2 = Cross3(c, d, b), d3 = Cross3(a, b, c), d4 = Cross3(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// Drops repeated points and corners on a straight line; both would make Box2D's hull
// builder fail.
std::vector<Vec2> Clean(std::vector<Vec2> p, float eps) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float scale = std::max((c - a).Length(), 1e-6f);
      if ((b - a).SqrLength() < eps * eps || std::fabs(Cross3(a, b, c)) / scale < eps * 0.5f) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& poly) {
  float a = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += Vec2::Cross(poly[i], poly[(i + 1) % n]);
  return a;
}

std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& outline, int maxVertices) {
  std::vector<std::vector<Vec2>> pieces;
  if (outline.size() < 3) return pieces;
  float extent = 0;
  for (Vec2 v : outline) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
  std::vector<Vec2> poly = Clean(outline, std::max(extent, 1.f) * 1e-5f);
  if (poly.size() < 3 || !IsSimple(poly)) return pieces;
  if (SignedArea2(poly) < 0) std::reverse(poly.begin(), poly.end());
  if (std::fabs(SignedArea2(poly)) < 1e-8f) return pieces;
  if (IsConvex(poly) && static_cast<int>(poly.size()) <= maxVertices) {
    pieces.push_back(std::move(poly));
    return pieces;
  }

  // 1. Ear clipping into triangles.
  std::vector<std::vector<Vec2>> tris;
  std::vector<Vec2> rest = poly;
  int guard = 0;
  while (rest.size() > 3 && guard++ < 10000) {
    size_t n = rest.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
      if (Cross3(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        Vec2 p = rest[j];
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      tris.push_back({a, b, c});
      rest.erase(rest.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return {};  // numerically broken outline
  }
  if (rest.size() == 3 && Cross3(rest[0], rest[1], rest[2]) > 0) tris.push_back(rest);

  // 2. Merge neighbours across shared edges while the union stays convex and small
  //    enough, so a plain concave outline becomes a few pieces rather than many slivers.
  pieces = std::move(tris);
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        auto& A = pieces[i];
        auto& B = pieces[j];
        for (size_t ai = 0; ai < A.size() && !merged; ++ai) {
          Vec2 p = A[ai], q = A[(ai + 1) % A.size()];
          for (size_t bi = 0; bi < B.size(); ++bi) {
            if (!(B[bi] == q && B[(bi + 1) % B.size()] == p)) continue;
            // A runs ... p q ..., B runs ... q p ...: splice B's other corners between p and q.
            std::vector<Vec2> u;
            for (size_t k = 0; k < A.size(); ++k) {
              u.push_back(A[(ai + 1 + k) % A.size()]);  // starts at q, ends at p
            }
            for (size_t k = 2; k < B.size(); ++k) u.push_back(B[(bi + k) % B.size()]);  // after p, up to before q
            u = Clean(u, std::max(extent, 1.f) * 1e-5f);
            if (static_cast<int>(u.size()) <= maxVertices && u.size() >= 3 && IsConvex(u)) {
              A = std::move(u);
              pieces.erase(pieces.begin() + static_cast<long>(j));
              merged = true;
            }
            break;
          }
        }
      }
  }
  return pieces;
}

}  // namespace eng::physics
