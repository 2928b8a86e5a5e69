#pragma once
// A 2D light, drawn as an additive glow over what is behind it: a round glow (Point) or
// a glowing shape that fades out over `falloffSize` beyond its outline (Freeform). The
// low renderer draws no lights; the high one adds a wide, faint halo to a round glow.
#include "engine/render/Drawable.h"

namespace eng {

enum class Light2DType { Point, Freeform };
template <> struct EnumNames<Light2DType> {
  static constexpr const char* list[] = {"Point", "Freeform"};
  static constexpr const char* const* names = list;
  static constexpr int count = 2;
};

class Light2D : public Drawable {
 public:
  Light2DType lightType = Light2DType::Point;
  Color color = Color::White();
  float intensity = 1;
  float pointLightOuterRadius = 5;
  std::vector<Vec2> shapePath;  // Freeform: local outline
  float falloffSize = 1;

  static constexpr float kHaloRadius = 1.8f;     // of the outer radius, on the high renderer
  static constexpr float kHaloIntensity = 0.3f;  // of the light's own

  Light2D() {
    sortingLayer = "Effects";
    detail = Camera::kMediumRenderer;
  }
  void Fields(FieldVisitor& v) override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

 private:
  std::vector<Vertex> scratch_;
  std::vector<int> idx_;
};

}  // namespace eng
