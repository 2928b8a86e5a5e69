/*
 * Places rectangles and converts points between a widget's local space and canvas units. Points go
 * through world space in both directions, with the transform on one side and the canvas on the
 * other; without a canvas above, world coordinates stand in for canvas units. ApplyAnchor works in
 * the parent's local space and reads the parent's size as it stands, so a stretched parent has to
 * be applied before its children.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void UIRect::Fields(FieldVisitor& v) {
  v("size", size);
  v("pivot", pivot);
  v("anchored", anchored);
  v("anchor", anchor);
  v("anchorOffset", anchorOffset);
  v("stretch", stretch);
  v("stretchMargin", stretchMargin);
}

void UIRect::Start() { ApplyAnchor(); }

// Size 100 with pivot 0.25 spans -25 to 75.
Rect UIRect::LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

Canvas* UIRect::canvas() const { return GetComponentInParent<Canvas>(); }

Vec2 UIRect::LocalToCanvas(Vec2 local) const {
  Vec2 world = transform()->TransformPoint(local);
  Canvas* c = canvas();
  return c ? c->WorldToCanvas(world) : world;
}

Vec2 UIRect::CanvasToLocal(Vec2 p) const {
  Canvas* c = canvas();
  return transform()->InverseTransformPoint(c ? c->CanvasToWorld(p) : p);
}

std::array<Vec2, 4> UIRect::CanvasCorners() const {
  Rect r = LocalRect();
  return {LocalToCanvas({r.x, r.y}), LocalToCanvas({r.x, r.y + r.height}),
          LocalToCanvas({r.x + r.width, r.y + r.height}), LocalToCanvas({r.x + r.width, r.y})};
}

Rect UIRect::CanvasBounds() const {
  auto c = CanvasCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UIRect::ContainsCanvasPoint(Vec2 p) const {
  // In local space, so rotated and scaled widgets are hit where they are drawn.
  Rect r = LocalRect();
  Vec2 l = CanvasToLocal(p);
  return l.x >= r.x && l.x <= r.x + r.width && l.y >= r.y && l.y <= r.y + r.height;
}

void UIRect::ApplyAnchor() {
  if (!anchored && stretch == Stretch::None) return;
  Transform* parent = transform()->parent();
  Rect frame;
  UIRect* parentRect = parent ? parent->object()->GetComponent<UIRect>() : nullptr;
  if (parentRect) {
    frame = parentRect->LocalRect();
  } else {
    // No rectangle above: the frame is the whole window, i.e. the screen edges.
    Canvas* c = canvas();
    // A rectangle on the canvas object itself has no frame above it and keeps its authored place.
    if (!c || c->gameObject() == gameObject()) return;
    Rect screen = c->rect();
    Vec2 a = c->CanvasToWorld({screen.x, screen.y});
    Vec2 b = c->CanvasToWorld({screen.x + screen.width, screen.y + screen.height});
    if (parent) { a = parent->InverseTransformPoint(a); b = parent->InverseTransformPoint(b); }
    // A mirrored parent can swap the two corners, so the frame is rebuilt with a positive size.
    frame = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  // Clamped at zero: a margin of -120 in a frame 100 wide would give a negative width.
  if (stretch == Stretch::Horizontal || stretch == Stretch::Both) size.x = std::max(0.f, frame.width + stretchMargin.x);
  if (stretch == Stretch::Vertical || stretch == Stretch::Both) size.y = std::max(0.f, frame.height + stretchMargin.y);
  if (anchored) {
    // In a 200 x 100 parent with a centred pivot the frame starts at (-100, -50); anchor (1, 1)
    // with offset (-10, -10) puts this widget's pivot at (90, 40).
    Vec2 p{frame.x + anchor.x * frame.width + anchorOffset.x, frame.y + anchor.y * frame.height + anchorOffset.y};
    transform()->SetLocalPosition(Vec3(p, transform()->localPosition().z));
  }
}

void UIWidget::Fields(FieldVisitor& v) {
  UIRect::Fields(v);
  v("color", color);
  v("depth", depth);
  v("raycastTarget", raycastTarget);
}

ENG_COMPONENT(UIRect)

}  // namespace eng::ui
