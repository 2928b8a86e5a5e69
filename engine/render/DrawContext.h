#pragma once
// What a drawable gets when it is drawn: the view, the backend and a batcher that joins
// consecutive triangles with the same texture, blend and clip into one backend call.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DrawnPoses.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

// Maps a drawable's local plane to pixels: pixel = origin + ax * x + ay * y.
struct ScreenMap {
  Vec2 origin, ax, ay;
  Vec2 operator()(Vec2 local) const { return origin + ax * local.x + ay * local.y; }
  float pixelsPerLocalY() const { return ay.Length(); }
  float pixelsPerLocalX() const { return ax.Length(); }
};

class DrawContext {
 public:
  DrawContext(Renderer& r, const Camera::View& v) : renderer(r), view(v) {}
  ~DrawContext() { Flush(); }
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  Renderer& renderer;
  Camera::View view;
  // Where the bodies are drawn between physics steps; none: where they stand.
  DrawnPoses* poses = nullptr;

  float PixelsPerUnit(float z) const;
  Vec2 ToScreen(Vec3 world) const { return Camera::WorldToScreen(view, world); }
  // The transform's local plane (its drawn position and rotation, its scale) on screen.
  ScreenMap MapOf(const Transform& t) const;
  // A point of the transform's local plane, in the world, where it is drawn.
  Vec2 DrawnPoint(const Transform& t, Vec2 local) const {
    return poses ? poses->TransformPoint(t, local) : t.TransformPoint(local);
  }
  // The world plane at z on screen.
  ScreenMap WorldMap(float z) const;
  // Whether a pixel rectangle (any corner order) overlaps the output.
  bool OnScreen(const Vec2* points, int n) const;

  void Triangles(Texture* tex, BlendMode blend, const Vertex* v, int n, const int* idx, int ni);
  // Corners in order around the quad; uv likewise.
  void Quad(Texture* tex, BlendMode blend, const Vec2 px[4], const Vec2 uv[4], Color c);
  void Quad(Texture* tex, BlendMode blend, const Vec2 px[4], Color c) {
    static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(tex, blend, px, uv, c);
  }
  void SetClip(std::optional<PixelRect> clip);
  void Flush();

  int backendCalls = 0;

 private:
  void Switch(Texture* tex, BlendMode blend);
  Texture* tex_ = nullptr;
  BlendMode blend_ = BlendMode::Alpha;
  std::optional<PixelRect> clip_;
  std::vector<Vertex> v_;
  std::vector<int> i_;
};

}  // namespace eng
