#pragma once
// Colour markup inside label text: "[RRGGBB]" (or "[RRGGBBAA]") starts a colour,
// "[-]" goes back to the colour before it; a colour that is never closed runs to the end.
// Brackets that are not markup stay in the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// The text split into runs of one colour each; `base` is the label's own colour, whose
// alpha also scales the marked-up colours. Empty runs are dropped.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base);
// The text a reader sees, without the markup.
std::string StripMarkup(std::string_view text);

}  // namespace eng::ui
