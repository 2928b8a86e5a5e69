#include "engine/render/NullRenderer.h"

namespace eng {

Texture* NullRenderer::Make(const std::string& key, int w, int h) {
  auto& slot = textures_[key];
  if (!slot) {
    slot = std::make_unique<Texture>();
    slot->width = w;
    slot->height = h;
    slot->key = key;
  }
  return slot.get();
}

Texture* NullRenderer::SvgTexture(const std::string& path, int w, int h) {
  return Make(path + "@" + std::to_string(w) + "x" + std::to_string(h), w, h);
}

Texture* NullRenderer::TextTexture(const std::string& text, int pixelHeight) {
  // Roughly the advance of a sans font: enough for layout checks.
  int w = static_cast<int>(text.size()) * pixelHeight * 6 / 10;
  return Make("text:" + text + "@" + std::to_string(pixelHeight), w, pixelHeight);
}

Texture* NullRenderer::GlowTexture() { return Make("glow", 64, 64); }

void NullRenderer::Geometry(Texture* texture, BlendMode blend, const Vertex* v, int vertexCount, const int*,
                            int indexCount) {
  if (vertexCount <= 0) return;
  batches.push_back({texture ? texture->key : std::string(), blend, vertexCount, indexCount / 3, clipped_, v[0].color});
  vertices.insert(vertices.end(), v, v + vertexCount);
}

int NullRenderer::TriangleCount() const {
  int n = 0;
  for (auto& b : batches) n += b.triangles;
  return n;
}

}  // namespace eng
