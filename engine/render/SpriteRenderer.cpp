/*
 * Turns a sprite's settings into quads on screen, and a mask's rectangle into a pixel clip. Draw
 * first drops what is transparent, behind the camera or off screen, then sets the clip, cuts the
 * local rectangle into pieces by draw mode and asks the renderer for the art at the pixel size it
 * will have. Each piece then goes through the fill cut, the flip and the map to the screen, in
 * that order. Draw and WorldBounds both build the rectangle from DrawSize and the pivot, so
 * picture and bounds agree.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Art.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ENG_COMPONENT(SpriteRenderer)
ENG_COMPONENT(SpriteMask)

void SpriteRenderer::Fields(FieldVisitor& v) {
  v("sprite", sprite);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("drawMode", drawMode);
  v("size", size);
  v("pivot", pivot);
  v("sliceBorder", sliceBorder);
  v("fillMethod", fillMethod);
  v("fillAmount", fillAmount);
  v("fillOrigin", fillOrigin);
  v("maskInteraction", maskInteraction);
  Drawable::Fields(v);
}

// `size` counts only when both sides are positive: (3, 0) falls back to the natural size as a
// whole, not side by side.
Vec2 SpriteRenderer::DrawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  Vec2 n = sprite.empty() ? Vec2{} : Art::NaturalSize(sprite);
  return n.x > 0 && n.y > 0 ? n : Vec2{1, 1};
}

Rect SpriteRenderer::WorldBounds() const {
  Vec2 s = DrawSize();
  // The pivot sits at the local origin: pivot (0.5, 0) with size (2, 4) spans (-1, 0) to (1, 4).
  Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  Vec2 pts[4] = {lo, lo + Vec2(s.x, 0), lo + s, lo + Vec2(0, s.y)};
  return BoundsOf(*transform(), pts, 4);
}

std::optional<PixelRect> SpriteMask::ScreenRect(DrawContext& ctx) const {
  ScreenMap m = ctx.MapOf(*transform());
  Vec2 h = size * 0.5f;
  Vec2 p[4] = {m(offset + Vec2(-h.x, -h.y)), m(offset + Vec2(h.x, -h.y)), m(offset + Vec2(h.x, h.y)),
               m(offset + Vec2(-h.x, h.y))};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  // Rounded outwards so that partly covered pixels stay inside: 10.2 to 20.1 gives x = 10, w = 11.
  PixelRect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(x1)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(y1)) - r.y);
  return r;
}

namespace {

// One rectangle of the sprite: local corners lo..hi, texture coordinates uv0..uv1.
struct Piece {
  Vec2 lo, hi, uv0, uv1;
};

// Cuts a piece down to the filled part of the whole rectangle [rlo, rhi].
bool ApplyFill(Piece& p, SpriteFillMethod method, float amount, int origin, Vec2 rlo, Vec2 rhi) {
  if (method == SpriteFillMethod::None) return true;
  amount = Mathf::Clamp01(amount);
  bool horiz = method == SpriteFillMethod::Horizontal;
  float a0 = horiz ? rlo.x : rlo.y, a1 = horiz ? rhi.x : rhi.y;
  // The filled span along the chosen axis. For a rectangle from -1 to 1 with amount 0.25 and
  // origin 1 it is 0.5 to 1; a piece from 0 to 1 with u 0.5 to 1 then shrinks to 0.5 to 1 with u
  // 0.75 to 1.
  float cutLo = origin == 0 ? a0 : a1 - (a1 - a0) * amount;
  float cutHi = origin == 0 ? a0 + (a1 - a0) * amount : a1;
  float& plo = horiz ? p.lo.x : p.lo.y;
  float& phi = horiz ? p.hi.x : p.hi.y;
  float& u0 = horiz ? p.uv0.x : p.uv0.y;
  float& u1 = horiz ? p.uv1.x : p.uv1.y;
  float nlo = std::max(plo, cutLo), nhi = std::min(phi, cutHi);
  // The piece lies outside the filled span; amount 0 drops every piece here. Past this point the
  // piece has a positive length, so dividing by len is sound.
  if (nhi <= nlo) return false;
  float len = phi - plo;
  float t0 = (nlo - plo) / len, t1 = (nhi - plo) / len;
  float du = u1 - u0;
  float nu0 = u0 + du * t0, nu1 = u0 + du * t1;
  plo = nlo;
  phi = nhi;
  u0 = nu0;
  u1 = nu1;
  return true;
}

}  // namespace

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (color.a <= 0) return;
  if (ctx.PixelsPerUnit(transform()->position().z) <= 0) return;  // at or behind the camera
  ScreenMap m = ctx.MapOf(*transform());
  Vec2 s = DrawSize();
  Vec2 lo{-pivot.x * s.x, -pivot.y * s.y}, hi = lo + s;
  Vec2 corners[4] = {m(lo), m({hi.x, lo.y}), m(hi), m({lo.x, hi.y})};
  if (!ctx.OnScreen(corners, 4)) return;

  std::optional<PixelRect> clip;
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask)
    if (auto* mask = GetComponentInParent<SpriteMask>(); mask && mask->isActiveAndEnabled()) clip = mask->ScreenRect(ctx);
  // Set even when there is no mask, so that the clip of an earlier sprite does not carry over.
  ctx.SetClip(clip);

  // Texture coordinates: y = 0 is the top of the image, local y = lo is its bottom.
  Vec2 natural = sprite.empty() ? Vec2{} : Art::NaturalSize(sprite);
  bool textured = !sprite.empty() && natural.x > 0;
  std::vector<Piece> pieces;
  Vec2 rasterLocal = s;  // the local size one copy of the texture spans
  if (!textured || drawMode == SpriteDrawMode::Simple) {
    pieces.push_back({lo, hi, {0, 1}, {1, 0}});
  } else if (drawMode == SpriteDrawMode::Tiled) {
    rasterLocal = natural;
    // The small subtraction keeps rounding noise from adding a sliver: a ratio of 3.00001 gives 3
    // copies, not 4. A ratio of 2.5 gives 3, the last one cut to half its width and half its u
    // range.
    int nx = std::min(256, static_cast<int>(std::ceil(s.x / natural.x - 1e-4f)));
    int ny = std::min(256, static_cast<int>(std::ceil(s.y / natural.y - 1e-4f)));
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        Vec2 a = lo + Vec2(i * natural.x, j * natural.y);
        Vec2 b{std::min(a.x + natural.x, hi.x), std::min(a.y + natural.y, hi.y)};
        Vec2 frac{(b.x - a.x) / natural.x, (b.y - a.y) / natural.y};
        pieces.push_back({a, b, {0, 1}, {frac.x, 1 - frac.y}});
      }
  } else {  // sliced
    rasterLocal = natural;
    // At most half the size each, so opposite borders meet but never cross; the middle cells are
    // then empty and the loop skips them.
    Vec2 bd{std::min(sliceBorder.x, s.x / 2), std::min(sliceBorder.y, s.y / 2)};
    Vec2 ub{Mathf::Clamp(sliceBorder.x / natural.x, 0, 0.5f), Mathf::Clamp(sliceBorder.y / natural.y, 0, 0.5f)};
    float xs[4] = {lo.x, lo.x + bd.x, hi.x - bd.x, hi.x};
    float ys[4] = {lo.y, lo.y + bd.y, hi.y - bd.y, hi.y};
    float us[4] = {0, ub.x, 1 - ub.x, 1};
    float vs[4] = {1, 1 - ub.y, ub.y, 0};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          pieces.push_back({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
  }

  Texture* tex = nullptr;
  if (textured) {
    // Tiled and sliced art is rasterized for its natural size on screen, not for the whole sprite,
    // since that is the scale each copy or border is drawn at.
    float pxH = rasterLocal.y * m.pixelsPerLocalY();
    int h = Art::SizeBucket(pxH);
    int w = std::max(1, static_cast<int>(std::lround(h * natural.x / natural.y)));
    if (drawMode == SpriteDrawMode::Simple) {
      // Stretched sprites keep the on-screen aspect.
      float pxW = s.x * m.pixelsPerLocalX();
      w = Art::SizeBucket(pxW);
    }
    tex = ctx.renderer.SvgTexture(Art::PathOf(sprite), w, h);
    if (!tex) return;
  }

  for (Piece p : pieces) {
    // The fill is cut before the flip, so with flipX a fill from the left shows up on the right.
    if (!ApplyFill(p, fillMethod, fillAmount, fillOrigin, lo, hi)) continue;
    Vec2 uv0 = p.uv0, uv1 = p.uv1;
    // Flip mirrors the picture inside the rectangle: mirror the geometry about the pivot.
    Vec2 a = p.lo, b = p.hi;
    if (flipX) {
      float cx = (lo.x + hi.x) / 2;
      a.x = 2 * cx - p.hi.x;
      b.x = 2 * cx - p.lo.x;
      std::swap(uv0.x, uv1.x);
    }
    if (flipY) {
      float cy = (lo.y + hi.y) / 2;
      a.y = 2 * cy - p.hi.y;
      b.y = 2 * cy - p.lo.y;
      std::swap(uv0.y, uv1.y);
    }
    // Corners run from the upper left through the upper right, lower right and lower left in local
    // space, and uv follows the same order.
    Vec2 px[4] = {m({a.x, b.y}), m({b.x, b.y}), m({b.x, a.y}), m({a.x, a.y})};
    Vec2 uv[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    ctx.Quad(tex, BlendMode::Alpha, px, uv, color);
  }
}

}  // namespace eng
