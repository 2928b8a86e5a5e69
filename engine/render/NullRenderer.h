#pragma once
// A renderer that draws nothing and remembers what it was asked: textures made,
// geometry batches, triangles. Needs no display.
#include <map>
#include <memory>

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
 public:
  struct Batch {
    std::string texture;  // key of the texture, empty for plain colour
    BlendMode blend;
    int vertices;
    int triangles;
    bool clipped;
    Color firstColor;
  };

  NullRenderer(int w = 1280, int h = 720) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void Resize(int w, int h) { w_ = w; h_ = h; }

  void Clear(Color c) override {
    batches.clear();
    vertices.clear();
    clearColor = c;
    ++clears;
  }
  Texture* SvgTexture(const std::string& path, int w, int h) override;
  Texture* TextTexture(const std::string& text, int pixelHeight) override;
  Texture* GlowTexture() override;
  void Geometry(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount, const int* indices,
                int indexCount) override;
  void SetClip(const PixelRect* rect) override { clipped_ = rect != nullptr; }
  bool SavePng(const std::string&) override { return false; }

  // Since the last Clear.
  std::vector<Batch> batches;
  std::vector<Vertex> vertices;  // every vertex of every batch, in order
  Color clearColor;
  int clears = 0;
  int TriangleCount() const;

 private:
  int w_, h_;
  bool clipped_ = false;
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  Texture* Make(const std::string& key, int w, int h);
};

}  // namespace eng
