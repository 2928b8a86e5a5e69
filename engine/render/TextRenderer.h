#pragma once
// Text in the world: one line per '\n', `fontSize` world units per line.
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"

namespace eng {

template <> struct EnumNames<TextAlign> {
  static constexpr const char* list[] = {"Left", "Center", "Right"};
  static constexpr const char* const* names = list;
  static constexpr int count = 3;
};

class TextRenderer : public Drawable {
 public:
  std::string text;
  float fontSize = 1;
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;

  void Fields(FieldVisitor& v) override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;
};

}  // namespace eng
