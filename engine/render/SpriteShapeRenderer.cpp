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

void SpriteShapeRenderer::Rebuild(float overlap) {
  builtFor_ = points;
  builtTile_ = fillTileSize;
  float tile = std::max(0.01f, fillTileSize);
  builtOverlap_ = overlap = std::max(overlap, tile * 0.004f);
  fill_.clear();
  fillIdx_.clear();
  if (!closed || points.size() < 3) return;
  // Backends do not wrap textures, so the outline is cut along the tile grid and every
  // piece gets the texture coordinates of its own tile. Cutting the outline itself (not
  // its triangles) keeps neighbouring pieces meeting vertex to vertex: T-junctions would
  // leave hairline cracks in the software rasterizer.
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  int i0 = static_cast<int>(std::floor(x0 / tile)), i1 = static_cast<int>(std::floor(x1 / tile));
  int j0 = static_cast<int>(std::floor(y0 / tile)), j1 = static_cast<int>(std::floor(y1 / tile));
  if (static_cast<double>(i1 - i0 + 1) * (j1 - j0 + 1) > 200000) return;  // a runaway outline: skip, do not hang
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      Vec2 lo{i * tile, j * tile}, hi{(i + 1) * tile, (j + 1) * tile};
      // Neighbouring pieces overlap: the software rasterizer still leaves the odd pixel
      // open along shared edges, and draws pieces that are whole rectangles as blits
      // whose edges it rounds down to the pixel. Opaque fill drawn twice does not show.
      Vec2 pad{overlap, overlap};
      std::vector<Vec2> piece = Geometry::ClipToBox(points, lo - pad, hi + pad);
      // Points in the middle of a straight run (a border the outline runs along) would
      // become T-junctions with the neighbouring piece.
      for (size_t k = 0; piece.size() >= 3 && k < piece.size();) {
        Vec2 a = piece[(k + piece.size() - 1) % piece.size()], b = piece[k], c = piece[(k + 1) % piece.size()];
        if (std::fabs(Vec2::Cross(b - a, c - b)) <= 1e-6f * tile * tile) piece.erase(piece.begin() + static_cast<long>(k));
        else ++k;
      }
      if (piece.size() < 3 || std::fabs(Geometry::SignedArea(piece)) < 1e-6f) continue;
      std::vector<int> tris = Geometry::Triangulate(piece);
      int base = static_cast<int>(fill_.size());
      // Backends refuse texture coordinates outside 0..1, and the overlap reaches past.
      for (Vec2 p : piece) fill_.push_back({p, {Mathf::Clamp01((p.x - lo.x) / tile), Mathf::Clamp01(1 - (p.y - lo.y) / tile)}});
      for (int k : tris) fillIdx_.push_back(base + k);
    }
}

const std::vector<SpriteShapeRenderer::FillVertex>& SpriteShapeRenderer::FillMesh(std::vector<int>& indices) {
  if (builtFor_ != points || builtTile_ != fillTileSize) Rebuild(0);
  indices = fillIdx_;
  return fill_;
}

void SpriteShapeRenderer::Draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  if (ctx.PixelsPerUnit(transform()->position().z) <= 0) return;  // at or behind the camera
  ScreenMap m = ctx.MapOf(*transform());
  // The pieces must overlap by a pixel on screen, which in local units depends on the
  // zoom: cut again when it has grown past the overlap or shrunk well below it.
  float pxLocal = std::min(m.pixelsPerLocalX(), m.pixelsPerLocalY());
  float need = std::max(pxLocal > 0 ? 1 / pxLocal : 0.f, std::max(0.01f, fillTileSize) * 0.004f);
  if (builtFor_ != points || builtTile_ != fillTileSize || builtOverlap_ < need || builtOverlap_ > 2.5f * need)
    Rebuild(need * 1.25f);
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
