/*
 * Turns transforms and world planes into pixel maps, and gathers triangles already in pixels into
 * one pending batch. Texture, blend and clip belong to the whole batch, so a change to one of them
 * flushes what is pending first. Backend calls thus keep the order in which the triangles were
 * added.
 */
#include "engine/render/DrawContext.h"

#include <cmath>

namespace eng {

float DrawContext::PixelsPerUnit(float z) const {
  // A plane level with the camera or behind it has no scale. Otherwise, 10 units away at 60
  // degrees and 720 pixels, the view is about 11.55 high, giving about 62.4 pixels per unit.
  if (z <= view.position.z) return 0;
  float h = Camera::VisibleHeight(view, z);
  return h > 0 ? view.pixelHeight / h : 0;
}

ScreenMap DrawContext::MapOf(const Transform& t) const {
  Vec3 p = poses ? poses->Position(t) : t.position();
  float ppu = PixelsPerUnit(p.z);
  float a = (poses ? poses->Rotation(t) : t.rotation()) * kDeg2Rad;
  Vec3 s = t.lossyScale();
  float c = std::cos(a), sn = std::sin(a);
  ScreenMap m;
  m.origin = ToScreen(p);
  // Screen y points down, so world y flips.
  m.ax = Vec2(c * s.x, -sn * s.x) * ppu;
  m.ay = Vec2(-sn * s.y, -c * s.y) * ppu;
  return m;
}

ScreenMap DrawContext::WorldMap(float z) const {
  float ppu = PixelsPerUnit(z);
  ScreenMap m;
  m.origin = ToScreen(Vec3(0, 0, z));
  m.ax = {ppu, 0};
  m.ay = {0, -ppu};
  return m;
}

// Tests the points' bounding box, so a rotated shape can pass while just missing the output. Reads
// p[0] unconditionally: n must be at least 1.
bool DrawContext::OnScreen(const Vec2* p, int n) const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return x1 >= 0 && y1 >= 0 && x0 <= view.pixelWidth && y0 <= view.pixelHeight;
}

void DrawContext::Switch(Texture* tex, BlendMode blend) {
  if (tex != tex_ || blend != blend_) {
    // Must precede the assignments, because Flush draws with the stored texture and blend.
    Flush();
    tex_ = tex;
    blend_ = blend;
  }
}

void DrawContext::Triangles(Texture* tex, BlendMode blend, const Vertex* v, int n, const int* idx, int ni) {
  Switch(tex, blend);
  // Indices arrive relative to `v`; with 4 vertices pending, index 0 becomes 4.
  int base = static_cast<int>(v_.size());
  v_.insert(v_.end(), v, v + n);
  for (int k = 0; k < ni; ++k) i_.push_back(base + idx[k]);
}

void DrawContext::Quad(Texture* tex, BlendMode blend, const Vec2 px[4], const Vec2 uv[4], Color c) {
  Switch(tex, blend);
  int base = static_cast<int>(v_.size());
  for (int k = 0; k < 4; ++k) v_.push_back({px[k], c, uv[k]});
  for (int k : {0, 1, 2, 0, 2, 3}) i_.push_back(base + k);
}

void DrawContext::SetClip(std::optional<PixelRect> clip) {
  bool same = clip.has_value() == clip_.has_value() &&
              (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
  if (same) return;
  // The pending triangles were added under the old clip and must reach the renderer before it
  // changes.
  Flush();
  clip_ = clip;
  renderer.SetClip(clip_ ? &*clip_ : nullptr);
}

void DrawContext::Flush() {
  if (!i_.empty()) {
    renderer.Geometry(tex_, blend_, v_.data(), static_cast<int>(v_.size()), i_.data(), static_cast<int>(i_.size()));
    ++backendCalls;
  }
  v_.clear();
  i_.clear();
}

}  // namespace eng
