/*
 * Works on outlines given as point lists whose last point joins the first. Triangulation uses the
 * signed area to walk either winding counter-clockwise, then cuts off one corner at a time. Box
 * clipping is separate and trims a convex outline against one side after another.
 */
#include "engine/render/Geometry.h"

namespace eng::Geometry {

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a / 2;
}

namespace {
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Holds only for a counter-clockwise triangle; points on an edge count as inside.
  float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

std::vector<int> Triangulate(const std::vector<Vec2>& poly) {
  std::vector<int> out;
  int n = static_cast<int>(poly.size());
  if (n < 3) return out;
  std::vector<int> idx(static_cast<size_t>(n));
  bool ccw = SignedArea(poly) >= 0;
  // A clockwise outline of 4 is walked as 3, 2, 1, 0. The values stay indices into `poly`, so the
  // output needs no mapping back.
  for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = ccw ? i : n - 1 - i;
  auto P = [&](int k) { return poly[static_cast<size_t>(idx[static_cast<size_t>(k)])]; };
  int guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    int m = static_cast<int>(idx.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int i0 = (i + m - 1) % m, i2 = (i + 1) % m;
      Vec2 a = P(i0), b = P(i), c = P(i2);
      if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        if (k == i0 || k == i || k == i2) continue;
        Vec2 q = P(k);
        // A repeated point that coincides with a corner must not block the ear.
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {idx[static_cast<size_t>(i0)], idx[static_cast<size_t>(i)], idx[static_cast<size_t>(i2)]});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Degenerate outline (self-touching or collinear run): drop a point and go on.
      idx.erase(idx.begin());
    }
  }
  // The last three points are emitted without a convexity test.
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

std::vector<Vec2> ClipToBox(const std::vector<Vec2>& convex, Vec2 lo, Vec2 hi) {
  std::vector<Vec2> cur = convex, next;
  auto clip = [&](auto inside, auto cross) {
    next.clear();
    for (size_t i = 0, n = cur.size(); i < n; ++i) {
      Vec2 a = cur[i], b = cur[(i + 1) % n];
      bool ia = inside(a), ib = inside(b);
      if (ia) next.push_back(a);
      // An edge that changes sides adds its crossing point. Its ends then differ in the clipped
      // coordinate, so the division in `cross` is never by zero: from (0, 0) to (4, 2) at x = 1, t
      // is 0.25 and y is 0.5.
      if (ia != ib) next.push_back(cross(a, b));
    }
    cur.swap(next);
  };
  auto atX = [](float x) {
    return [x](Vec2 a, Vec2 b) { float t = (x - a.x) / (b.x - a.x); return Vec2(x, a.y + (b.y - a.y) * t); };
  };
  auto atY = [](float y) {
    return [y](Vec2 a, Vec2 b) { float t = (y - a.y) / (b.y - a.y); return Vec2(a.x + (b.x - a.x) * t, y); };
  };
  clip([&](Vec2 p) { return p.x >= lo.x; }, atX(lo.x));
  if (cur.empty()) return cur;
  clip([&](Vec2 p) { return p.x <= hi.x; }, atX(hi.x));
  if (cur.empty()) return cur;
  clip([&](Vec2 p) { return p.y >= lo.y; }, atY(lo.y));
  if (cur.empty()) return cur;
  clip([&](Vec2 p) { return p.y <= hi.y; }, atY(hi.y));
  return cur;
}

}  // namespace eng::Geometry
