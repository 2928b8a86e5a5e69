#pragma once
// The drawing backend. Everything above it speaks in pixels (origin top-left, y down):
// the render system projects the scene through the camera and hands over batches of
// coloured, textured triangles. Two backends: SdlRenderer (a window or an offscreen
// surface) and NullRenderer (tests and headless runs; records what it was asked to do).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Vertex {
  Vec2 position;  // pixels
  Color color;
  Vec2 uv;
};

enum class BlendMode { Alpha, Additive };

// A texture owned by its backend; the handle stays valid while the backend lives
// (text textures: until a frame passes in which they were not used; pictures: until a
// frame ends long after the last one that drew them, when many sizes have been asked for).
struct Texture {
  int width = 0, height = 0;
  std::string key;
  void* native = nullptr;
  // Every pixel fully opaque: drawn untinted by alpha, it covers what lies below, so the
  // backend may copy it without blending.
  bool opaque = false;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void Clear(Color c) = 0;
  // An SVG file rasterized as large as fits w x h pixels in its own proportions; cached
  // by the path and the size it is made at. nullptr when it cannot be read.
  virtual Texture* SvgTexture(const std::string& path, int w, int h) = 0;
  // A line of text in white at `pixelHeight`, meant to be tinted by vertex colour.
  virtual Texture* TextTexture(const std::string& text, int pixelHeight) = 0;
  // A white radial glow, opaque in the centre and clear at the rim.
  virtual Texture* GlowTexture() = 0;
  // Triangles; texture nullptr draws plain colour.
  virtual void Geometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) = 0;
  // nullptr: no clip.
  virtual void SetClip(const PixelRect* rect) = 0;
  // Called once a frame after drawing, before Present (drops unused text textures).
  virtual void EndFrame() {}
  virtual void Present() {}
  // Writes what has been drawn so far to a PNG; false when that fails.
  virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace eng
