#include <gtest/gtest.h>

#include "engine/ui/Markup.h"

using eng::Color;
using eng::ui::ParseMarkup;
using eng::ui::TextRun;

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kCyan{0, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

struct Case {
  const char* text;
  std::vector<TextRun> runs;
};

TEST(Markup, ParsesColourRuns) {
  const Case cases[] = {
      {"plain", {{"plain", kWhite}}},
      // The parameter row: a colour that is never closed runs to the end.
      {"Damage[00FFFF](Lv3)", {{"Damage", kWhite}, {"(Lv3)", kCyan}}},
      {"[FF0000]red[-] back", {{"red", kRed}, {" back", kWhite}}},
      {"[ff0000]a[00ffff]b[-]c[-]d", {{"a", kRed}, {"b", kCyan}, {"c", kRed}, {"d", kWhite}}},
      // A pop with nothing pushed keeps the base colour; adjacent runs of one colour merge.
      {"x[-]y", {{"xy", kWhite}}},
      // Not markup: stays as text.
      {"[GG0000]x [b] [12345]", {{"[GG0000]x [b] [12345]", kWhite}}},
      {"[FF0000][-]", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMarkup(c.text, kWhite), c.runs) << c.text;
}

TEST(Markup, AlphaOfTheLabelScalesMarkedColours) {
  auto runs = ParseMarkup("a[FF000080]b", Color{1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_NEAR(runs[1].color.a, 0.5f * 128.f / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(runs[1].color.r, 1.f);
}

TEST(Markup, StripLeavesTheReadableText) {
  EXPECT_EQ(eng::ui::StripMarkup("Fire rate [00FFFF](Lv2)[-]!"), "Fire rate (Lv2)!");
}

}  // namespace
