#include "engine/render/LineRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_COMPONENT(LineRenderer)

template <> struct EnumNames<BlendMode> {
  static constexpr const char* list[] = {"Alpha", "Additive"};
  static constexpr const char* const* names = list;
  static constexpr int count = 2;
};

void LineRenderer::Fields(FieldVisitor& v) {
  v("positions", positions);
  v("useWorldSpace", useWorldSpace);
  v("loop", loop);
  v("startWidth", startWidth);
  v("endWidth", endWidth);
  v("startColor", startColor);
  v("endColor", endColor);
  v("blend", blend);
  Drawable::Fields(v);
}

Rect LineRenderer::WorldBounds() const {
  if (beforeDraw.fn) beforeDraw.fn();
  if (positions.empty()) return {};
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
  for (Vec3 p : positions) {
    Vec2 w = useWorldSpace ? p.xy() : transform()->TransformPoint(p.xy());
    x0 = std::min(x0, w.x);
    x1 = std::max(x1, w.x);
    y0 = std::min(y0, w.y);
    y1 = std::max(y1, w.y);
  }
  float e = std::max(startWidth, endWidth) / 2;
  return {x0 - e, y0 - e, x1 - x0 + 2 * e, y1 - y0 + 2 * e};
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (beforeDraw.fn) beforeDraw.fn();
  size_t n = positions.size();
  if (n < 2) return;
  ctx.SetClip(std::nullopt);
  // Work in pixels: the width is measured in world units at each point's depth.
  std::vector<Vec2> px(n);
  std::vector<float> ppu(n);
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = positions[i];
    Vec3 w = useWorldSpace ? p : Vec3(ctx.DrawnPoint(*transform(), p.xy()), transform()->position().z + p.z);
    px[i] = ctx.ToScreen(w);
    ppu[i] = ctx.PixelsPerUnit(w.z);
  }
  bool closedLoop = loop && n >= 3;
  scratch_.clear();
  idx_.clear();
  for (size_t i = 0; i < n; ++i) {
    float t = closedLoop ? static_cast<float>(i) / n : static_cast<float>(i) / (n - 1);
    float width = Mathf::LerpUnclamped(startWidth, endWidth, t) * ppu[i];
    Color c = Color::Lerp(startColor, endColor, t);
    bool hasPrev = closedLoop || i > 0, hasNext = closedLoop || i + 1 < n;
    auto nrm = [](Vec2 a, Vec2 b) { return Vec2::Perpendicular((b - a).Normalized()); };
    Vec2 np = hasPrev ? nrm(px[(i + n - 1) % n], px[i]) : Vec2{};
    Vec2 nn = hasNext ? nrm(px[i], px[(i + 1) % n]) : Vec2{};
    Vec2 d = hasPrev && hasNext ? (np + nn).Normalized() : (hasPrev ? np : nn);
    float cosHalf = Vec2::Dot(d, hasNext ? nn : np);
    float h = width / 2 / std::max(cosHalf, 0.5f);
    scratch_.push_back({px[i] + d * h, c, {}});
    scratch_.push_back({px[i] - d * h, c, {}});
  }
  size_t segs = closedLoop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
    idx_.insert(idx_.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  ctx.Triangles(nullptr, blend, scratch_.data(), static_cast<int>(scratch_.size()), idx_.data(),
                static_cast<int>(idx_.size()));
}

}  // namespace eng
