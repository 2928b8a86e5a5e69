#pragma once
// A line (or lines) of text with colour markup; see Markup.h.
#include <string>

#include "engine/ui/UIRect.h"

namespace eng::ui {

class Label : public UIWidget {
 public:
  std::string text;
  std::string font;     // empty: the renderer's default font
  float fontSize = 24;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool supportMarkup = true;

  void Fields(FieldVisitor& v) override;
  void Emit(const UIDrawCommand& base, UIDrawList& out) const override;
  // The runs to draw with this label's colour (and `finalColor`'s alpha).
  std::vector<TextRun> Runs(Color finalColor) const;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::TextAlign> {
  static constexpr const char* const names[] = {"Left", "Center", "Right"};
  static constexpr int count = 3;
};
}  // namespace eng
