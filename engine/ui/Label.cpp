/*
 * Turns the label's text into coloured runs and appends one text command, based on the widget's
 * own command, to the draw list. A label with no visible text adds no command.
 */
#include "engine/ui/Label.h"

#include "engine/core/TypeRegistry.h"

namespace eng::ui {

void Label::Fields(FieldVisitor& v) {
  UIWidget::Fields(v);
  v("text", text);
  v("font", font);
  v("fontSize", fontSize);
  v("alignment", alignment);
  v("supportMarkup", supportMarkup);
}

std::vector<TextRun> Label::Runs(Color finalColor) const {
  if (supportMarkup) return ParseMarkup(text, finalColor);
  if (text.empty()) return {};
  return {{text, finalColor}};
}

void Label::Emit(const UIDrawCommand& base, UIDrawList& out) const {
  UIDrawCommand cmd = base;
  cmd.kind = UIDrawCommand::Kind::Text;
  cmd.runs = Runs(base.color);
  if (cmd.runs.empty()) return;
  cmd.font = font;
  // Text grows with the widget's height scale, as the rectangle does.
  float unitToPixel = size.y > 0 ? base.rect.height / size.y : 1.f;
  // A widget 40 units high drawn 60 pixels high gives 1.5, so size 24 becomes 36.
  cmd.fontSize = fontSize * unitToPixel;
  cmd.align = alignment;
  out.commands.push_back(std::move(cmd));
}

ENG_COMPONENT(Label)

}  // namespace eng::ui
