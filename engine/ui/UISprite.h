#pragma once
// A picture (or, without one, a plain coloured rectangle), optionally filled only in part:
// health bars, cooldown rings.
#include <functional>
#include <string>

#include "engine/ui/UIRect.h"

namespace eng::ui {

class UISprite : public UIWidget {
 public:
  std::string sprite;  // asset path; empty draws a solid rectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  int fillOrigin = 0;    // see LinearFill and RadialFill
  bool fillClockwise = true;
  // The picture's border (in its own pixels) that keeps its size when the widget is
  // stretched, drawn that many canvas units wide: rounded panels and buttons.
  Vec2 sliceBorder;

  void Fields(FieldVisitor& v) override;
  void Emit(const UIDrawCommand& base, UIDrawList& out) const override;

  // Sizes the widget to its picture's natural size in pixels; false when the picture's
  // size is not known (no renderer yet, or no such picture).
  bool MakePixelPerfect();
  // How big a picture is, answered by the renderer's adapter.
  using NaturalSizeQuery = std::function<bool(const std::string& sprite, Vec2& size)>;
  static void SetNaturalSizeQuery(NaturalSizeQuery query);
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr const char* const names[] = {"None", "Horizontal", "Vertical", "Radial360"};
  static constexpr int count = 4;
};
}  // namespace eng
