/*
 * Turns a fill amount into geometry for partly shown pictures. LinearFill shrinks the target
 * rectangle and the shown part of the picture by the same share, so the picture is uncovered
 * rather than squeezed. RadialFill builds a fan of triangles about the centre. Both clamp the
 * amount to 0..1 and keep no state.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

FillRect LinearFill(const Rect& r, FillMethod method, float amount, int fillOrigin) {
  float a = Mathf::Clamp01(amount);
  switch (method) {
    case FillMethod::Horizontal:
      // From the right: 200 wide at 0.25 gives a strip 50 wide starting 150 in, showing the
      // picture from u 0.75 to 1.
      if (fillOrigin == 1) return {{r.x + r.width * (1 - a), r.y, r.width * a, r.height}, {1 - a, 0, a, 1}};
      return {{r.x, r.y, r.width * a, r.height}, {0, 0, a, 1}};
    case FillMethod::Vertical:
      if (fillOrigin == 1) return {{r.x, r.y, r.width, r.height * a}, {0, 0, 1, a}};
      return {{r.x, r.y + r.height * (1 - a), r.width, r.height * a}, {0, 1 - a, 1, a}};
    default:
      return {r, {0, 0, 1, 1}};
  }
}

std::vector<UIVertex> RadialFill(const Rect& r, float amount, int fillOrigin, bool clockwise) {
  std::vector<UIVertex> out;
  float a = Mathf::Clamp01(amount);
  if (a <= 0 || r.width <= 0 || r.height <= 0) return out;
  const Vec2 c = r.Center();
  const float hw = r.width / 2, hh = r.height / 2;
  // Angles in window space (y down): growing angles turn clockwise on screen.
  static constexpr float kOriginAngle[4] = {90, 0, 270, 180};
  const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  const float sweep = a * 360.f * (clockwise ? 1.f : -1.f);
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);

  // The sweep's edge points on the rectangle, with every corner inside the sweep in
  // between, so the fan follows the rectangle's outline instead of cutting corners.
  std::vector<float> angles{start, start + sweep};
  for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
    float deg = corner * kRad2Deg;
    // atan2 gives -180..180 while the sweep can lie anywhere from -360 to 630, so each corner is
    // tried at several whole turns. From the top (270) a clockwise quarter covers 270..360 and
    // picks up a square's corner at -45 + 360 = 315, giving two triangles.
    for (int k = -2; k <= 2; ++k) {
      float candidate = deg + 360.f * static_cast<float>(k);
      if (candidate > lo && candidate < hi) angles.push_back(candidate);
    }
  }
  if (clockwise)
    std::sort(angles.begin(), angles.end());
  else
    std::sort(angles.begin(), angles.end(), std::greater<float>());

  auto boundary = [&](float deg) {
    Vec2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
    // The nearer side stops the ray; a direction along one axis never meets the sides parallel to
    // it, hence infinity.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    return c + d * std::min(tx, ty);
  };
  auto vertex = [&](Vec2 p) { return UIVertex{p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}}; };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    out.push_back(vertex(c));
    out.push_back(vertex(boundary(angles[i])));
    out.push_back(vertex(boundary(angles[i + 1])));
  }
  return out;
}

}  // namespace eng::ui
