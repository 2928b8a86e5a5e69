/*
 * Draws a light as additive geometry through the shared batcher. A round light is one glow quad,
 * with a fainter, larger one beneath it on the high renderer. A shaped light is its triangulated
 * outline plus a ring whose colour fades to zero. Points are built in local space and mapped to
 * pixels by the transform's screen map.
 */
#include "engine/render/Light2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Geometry.h"

namespace eng {

ENG_COMPONENT(Light2D)

void Light2D::Fields(FieldVisitor& v) {
  v("lightType", lightType);
  v("color", color);
  v("intensity", intensity);
  v("pointLightOuterRadius", pointLightOuterRadius);
  v("shapePath", shapePath);
  v("falloffSize", falloffSize);
  Drawable::Fields(v);
}

Rect Light2D::WorldBounds() const {
  Vec2 p = transform()->position().xy();
  if (lightType == Light2DType::Point || shapePath.empty()) {
    float r = pointLightOuterRadius * std::fabs(transform()->lossyScale().x);
    return {p.x - r, p.y - r, 2 * r, 2 * r};
  }
  Rect r = BoundsOf(*transform(), shapePath.data(), static_cast<int>(shapePath.size()));
  return {r.x - falloffSize, r.y - falloffSize, r.width + 2 * falloffSize, r.height + 2 * falloffSize};
}

void Light2D::Draw(DrawContext& ctx) {
  if (intensity <= 0) return;
  if (ctx.PixelsPerUnit(transform()->position().z) <= 0) return;  // at or behind the camera
  // Drops any clip left by an earlier draw, which would otherwise cut the glow.
  ctx.SetClip(std::nullopt);
  // Additive: intensity scales the colour added; above 1 it saturates.
  Color c{Mathf::Clamp01(color.r * intensity), Mathf::Clamp01(color.g * intensity),
          Mathf::Clamp01(color.b * intensity), Mathf::Clamp01(color.a)};
  ScreenMap m = ctx.MapOf(*transform());
  if (lightType == Light2DType::Point || shapePath.size() < 3) {
    float r = pointLightOuterRadius;
    if (ctx.view.rendererIndex >= Camera::kHighRenderer) {
      float h = r * kHaloRadius;
      Vec2 halo[4] = {m({-h, h}), m({h, h}), m({h, -h}), m({-h, -h})};
      Color faint{c.r * kHaloIntensity, c.g * kHaloIntensity, c.b * kHaloIntensity, c.a};
      // Tested apart from the core quad, since the halo can reach the screen when the core does
      // not: radius 5 gives a half-width of 9.
      if (ctx.OnScreen(halo, 4)) ctx.Quad(ctx.renderer.GlowTexture(), BlendMode::Additive, halo, faint);
    }
    Vec2 q[4] = {m({-r, r}), m({r, r}), m({r, -r}), m({-r, -r})};
    if (!ctx.OnScreen(q, 4)) return;
    ctx.Quad(ctx.renderer.GlowTexture(), BlendMode::Additive, q, c);
    return;
  }
  // The buffers can be reused on each draw because Triangles copies their contents.
  scratch_.clear();
  idx_.clear();
  Color clear = c;
  clear.r = clear.g = clear.b = 0;
  clear.a = 0;
  size_t n = shapePath.size();
  // Flips the edge normals with the winding so that the ring goes outward either way.
  float sign = Geometry::SignedArea(shapePath) >= 0 ? 1.f : -1.f;
  for (Vec2 p : shapePath) scratch_.push_back({m(p), c, {}});
  std::vector<int> tris = Geometry::Triangulate(shapePath);
  // Outline vertices were added in path order, so the triangulation's indices fit them unchanged.
  idx_.insert(idx_.end(), tris.begin(), tris.end());
  if (falloffSize > 0) {
    // Outer ring fading to nothing.
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = shapePath[(i + n - 1) % n], p = shapePath[i], b = shapePath[(i + 1) % n];
      Vec2 na = Vec2::Perpendicular(p - a).Normalized() * -sign, nb = Vec2::Perpendicular(b - p).Normalized() * -sign;
      // The corner moves along the normalized sum of both edge normals, so it travels falloffSize
      // itself; at a square corner the ring's edges lie only about 0.71 of that away.
      Vec2 d = (na + nb).Normalized();
      scratch_.push_back({m(p + d * falloffSize), clear, {}});
    }
    int N = static_cast<int>(n);
    for (int i = 0; i < N; ++i) {
      int j = (i + 1) % N;
      // Ring vertices follow the n outline ones, so N + i is the faded partner of i. For n = 4,
      // the edge from 3 to 0 gives 3, 0, 4 and 3, 4, 7.
      idx_.insert(idx_.end(), {i, j, N + j, i, N + j, N + i});
    }
  }
  ctx.Triangles(nullptr, BlendMode::Additive, scratch_.data(), static_cast<int>(scratch_.size()), idx_.data(),
                static_cast<int>(idx_.size()));
}

}  // namespace eng
