#pragma once
// The rectangle every widget occupies, in canvas units (see Canvas), and the base of
// everything that is drawn.
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/UIDrawList.h"

namespace eng::ui {

class Canvas;

enum class Stretch { None, Horizontal, Vertical, Both };

// Size and pivot of a widget around its transform's origin. The transform's local
// position is the widget's place in its parent; with `anchored` it is recomputed from a
// point of the parent's rectangle (or of the whole canvas, for screen edges) whenever
// the layout changes: at start and when the window is resized.
class UIRect : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};  // 0..1 across the rectangle; (0.5, 0.5) is the centre
  bool anchored = false;
  Vec2 anchor{0.5f, 0.5f};  // 0..1 across the parent's rectangle; (1, 1) is its top-right corner
  Vec2 anchorOffset;        // from that point to this widget's pivot
  Stretch stretch = Stretch::None;
  Vec2 stretchMargin;  // along a stretched axis: size = the parent's size + this

  void Fields(FieldVisitor& v) override;
  void Start() override;

  // In the widget's own local space: the pivot is at the origin.
  Rect LocalRect() const;
  Canvas* canvas() const;
  Vec2 LocalToCanvas(Vec2 local) const;
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  // Bottom-left, top-left, top-right, bottom-right, in canvas units.
  std::array<Vec2, 4> CanvasCorners() const;
  Rect CanvasBounds() const;  // axis-aligned, in canvas units
  bool ContainsCanvasPoint(Vec2 p) const;
  // Places (and sizes) the widget from its anchor; nothing when it is not anchored.
  void ApplyAnchor();
};

// A rectangle that is drawn. `color` is authored (and tweened); `tint` is the look a
// control puts on top of it (a pressed button), so the two never fight.
class UIWidget : public UIRect {
 public:
  Color color;
  int depth = 0;               // drawn above widgets of lower depth, then in tree order
  bool raycastTarget = false;  // blocks pointer events to what lies under it

  Color tint;  // runtime; not authored

  void Fields(FieldVisitor& v) override;
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Adds this widget's commands; `base` already holds the rectangle, the clip and the
  // final colour (colour x tint x the alpha of every alpha group above).
  virtual void Emit(const UIDrawCommand& base, UIDrawList& out) const = 0;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::Stretch> {
  static constexpr const char* const names[] = {"None", "Horizontal", "Vertical", "Both"};
  static constexpr int count = 4;
};
}  // namespace eng
