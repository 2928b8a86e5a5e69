#include "engine/render/SpriteShapeRenderer.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Art.h"
#include "engine/render/Geometry.h"

namespace eng {

ENG_COMPONENT(SpriteShapeRenderer)

void SpriteShapeRenderer::Fields(FieldVisitor& v) {
  v("points", points);
  v("closed", closed);
  v("fillSprite", fillSprite);
  v("fillColor", fillColor);
  v("fillTileSize", fillTileSize);
  v("edgeColor", edgeColor);
  v("edgeWidth", edgeWidth);
  Drawable::Fields(v);
}

Rect SpriteShapeRenderer::WorldBounds() const {
  if (points.empty()) return {transform()->position().x, transform()->position().y, 0, 0};
  Rect r = BoundsOf(*transform(), points.data(), static_cast<int>(points.size()));
  float e = edgeWidth / 2;
  return {r.x - e, r.y - e, r.width + 2 * e, r.height + 2 * e};
}

void SpriteShapeRenderer::Rebuild() {
  builtFor_ = points;
  builtTile_ = fillTileSize;
  fill_.clear();
  fillIdx_.clear();
  if (!closed || points.size() < 3) return;
  std::vector<int> tris = Geometry::Triangulate(points);
  float tile = std::max(0.01f, fillTileSize);
  // Backends do not wrap textures, so cut each triangle along the tile grid and give
  // every piece the texture coordinates of its own tile.
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::vector<Vec2> tri = {points[static_cast<size_t>(tris[t])], points[static_cast<size_t>(tris[t + 1])],
                             points[static_cast<size_t>(tris[t + 2])]};
    float x0 = std::min({tri[0].x, tri[1].x, tri[2].x}), x1 = std::max({tri[0].x, tri[1].x, tri[2].x});
    float y0 = std::min({tri[0].y, tri[1].y, tri[2].y}), y1 = std::max({tri[0].y, tri[1].y, tri[2].y});
    int i0 = static_cast<int>(std::floor(x0 / tile)), i1 = static_cast<int>(std::floor(x1 / tile));
    int j0 = static_cast<int>(std::floor(y0 / tile)), j1 = static_cast<int>(std::floor(y1 / tile));
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 100000) continue;  // a runaway outline; skip rather than hang
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        Vec2 lo{i * tile, j * tile}, hi{(i + 1) * tile, (j + 1) * tile};
        std::vector<Vec2> piece = Geometry::ClipToBox(tri, lo, hi);
        if (piece.size() < 3) continue;
        int base = static_cast<int>(fill_.size());
        for (Vec2 p : piece) fill_.push_back({p, {(p.x - lo.x) / tile, 1 - (p.y - lo.y) / tile}});
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) fillIdx_.insert(fillIdx_.end(), {base, base + k, base + k + 1});
      }
  }
}

const std::vector<SpriteShapeRenderer::FillVertex>& SpriteShapeRenderer::FillMesh(std::vector<int>& indices) {
  if (builtFor_ != points || builtTile_ != fillTileSize) Rebuild();
  indices = fillIdx_;
  return fill_;
}

void SpriteShapeRenderer::Draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  if (builtFor_ != points || builtTile_ != fillTileSize) Rebuild();
  ScreenMap m = ctx.MapOf(*transform());
  ctx.SetClip(std::nullopt);

  if (!fill_.empty() && fillColor.a > 0) {
    Texture* tex = nullptr;
    if (!fillSprite.empty()) {
      int px = Art::SizeBucket(fillTileSize * m.pixelsPerLocalY());
      tex = ctx.renderer.SvgTexture(Art::PathOf(fillSprite), px, px);
    }
    scratch_.clear();
    for (auto& f : fill_) scratch_.push_back({m(f.local), fillColor, f.uv});
    ctx.Triangles(tex, BlendMode::Alpha, scratch_.data(), static_cast<int>(scratch_.size()), fillIdx_.data(),
                  static_cast<int>(fillIdx_.size()));
  }

  if (edgeWidth <= 0 || edgeColor.a <= 0) return;
  // The edge: a strip along the outline, mitred at the corners (limited so sharp spikes
  // do not shoot out).
  size_t n = points.size();
  bool loop = closed && n >= 3;
  float sign = Geometry::SignedArea(points) >= 0 ? 1.f : -1.f;
  scratch_.clear();
  std::vector<int> idx;
  float hw = edgeWidth / 2;
  auto normalOf = [&](Vec2 a, Vec2 b) {
    Vec2 d = (b - a).Normalized();
    return Vec2(d.y, -d.x) * sign;  // outward for a closed outline
  };
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = points[i];
    bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
    Vec2 nPrev = hasPrev ? normalOf(points[(i + n - 1) % n], p) : Vec2{};
    Vec2 nNext = hasNext ? normalOf(p, points[(i + 1) % n]) : Vec2{};
    Vec2 nrm = (nPrev + nNext).Normalized();
    if (!hasPrev) nrm = nNext;
    if (!hasNext) nrm = nPrev;
    float c = Vec2::Dot(nrm, hasNext ? nNext : nPrev);
    float len = hw / std::max(c, 0.5f);
    scratch_.push_back({m(p + nrm * len), edgeColor, {}});
    scratch_.push_back({m(p - nrm * len), edgeColor, {}});
  }
  size_t segs = loop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
    idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  ctx.Triangles(nullptr, BlendMode::Alpha, scratch_.data(), static_cast<int>(scratch_.size()), idx.data(),
                static_cast<int>(idx.size()));
}

}  // namespace eng
