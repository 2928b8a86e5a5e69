#pragma once
// What the widgets ask to be drawn this frame, in window pixels (origin at the top-left
// corner, y down, as the window reports them). The renderer's adapter only has to walk
// this list in order: later commands are drawn over earlier ones.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Markup.h"

namespace eng::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct UIDrawCommand {
  enum class Kind { Sprite, Text, Rect };
  Kind kind = Kind::Rect;
  // The widget's rectangle before rotation: x, y is its top-left corner.
  Rect rect;
  // Clockwise degrees on screen about `rotationCenter` (relative to the rect's top-left
  // corner): what SDL_RenderCopyEx takes.
  float angle = 0;
  Vec2 rotationCenter;
  bool flipX = false, flipY = false;
  Color color;  // final tint, alpha groups included
  // Everything outside this rectangle (window pixels, axis-aligned) is cut away.
  bool clipped = false;
  Rect clip;

  // Sprite
  std::string sprite;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Nine-slice: the picture's border (in its own pixels) kept unstretched, and how wide
  // that border is drawn (window pixels). Zero: the picture is stretched whole.
  Vec2 sliceBorder;
  Vec2 slicePixels;

  // Text: coloured runs, '\n' breaks a line; the font size is in window pixels.
  std::vector<TextRun> runs;
  std::string font;
  float fontSize = 0;
  TextAlign align = TextAlign::Left;
};

struct UIDrawList {
  std::vector<UIDrawCommand> commands;
  void Clear() { commands.clear(); }
};

// Geometry for a partly filled sprite, in the command's own unrotated rectangle.
// Horizontal and vertical fills shrink the rectangle and the part of the picture shown;
// a radial fill is a fan of triangles (for SDL_RenderGeometry).
struct UIVertex {
  Vec2 position;  // window pixels, before the command's rotation
  Vec2 uv;        // 0..1 across the picture, v down
};
struct FillRect {
  Rect dest;    // window pixels
  Rect source;  // 0..1 of the picture, v down
};
// fillOrigin: horizontal 0 = from the left, 1 = from the right; vertical 0 = from the
// bottom, 1 = from the top.
FillRect LinearFill(const Rect& rect, FillMethod method, float amount, int fillOrigin);
// fillOrigin: 0 = bottom, 1 = right, 2 = top, 3 = left; the sweep starts there and turns
// clockwise (or counter-clockwise) about the centre. Triangles as vertex triples.
std::vector<UIVertex> RadialFill(const Rect& rect, float amount, int fillOrigin, bool clockwise);

}  // namespace eng::ui
