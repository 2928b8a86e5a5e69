/*
 * Splits text into coloured runs in one pass, keeping the open colours on a stack. Characters
 * gather in a buffer that is flushed before the stack changes, so they take the colour they were
 * read under. Stripping reuses the same parser and joins the runs, so both agree on what counts as
 * markup.
 */
#include "engine/ui/Markup.h"

#include <optional>

namespace eng::ui {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "[RRGGBB]" or "[RRGGBBAA]" at the start of `s`: the colour and the markup's length.
std::optional<std::pair<Color, size_t>> ColourTag(std::string_view s) {
  for (size_t digits : {6u, 8u}) {
    if (s.size() < digits + 2 || s[0] != '[' || s[digits + 1] != ']') continue;
    float channel[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < digits / 2 && ok; ++i) {
      int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      ok = hi >= 0 && lo >= 0;
      // A bad digit makes this number meaningless, but `ok` is then false and the channels are
      // dropped.
      channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    if (ok) return std::make_pair(Color{channel[0], channel[1], channel[2], channel[3]}, digits + 2);
  }
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // Joins text whose colour did not really change, so "a[-]b" gives one run.
    if (!runs.empty() && runs.back().color == stack.back())
      runs.back().text += current;
    else
      runs.push_back({current, stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("[-]")) {
      flush();
      // The base colour stays at the bottom, so surplus closing tags are harmless and `back()` is
      // valid.
      if (stack.size() > 1) stack.pop_back();
      i += 3;
    } else if (auto tag = ColourTag(rest)) {
      flush();
      Color c = tag->first;
      // Scaled by the label's alpha only, not by an enclosing tag's.
      c.a *= base.a;
      stack.push_back(c);
      i += tag->second;
    } else {
      current += text[i++];
    }
  }
  flush();
  return runs;
}

std::string StripMarkup(std::string_view text) {
  std::string out;
  for (auto& run : ParseMarkup(text, Color::White())) out += run.text;
  return out;
}

}  // namespace eng::ui
