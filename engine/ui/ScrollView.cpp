/*
 * Moves a content object under a clipped view in response to pointer events, then lets it glide or
 * spring back. Drag events move the content at once and add up the distance; the per-frame update
 * turns that sum into a speed while the pointer is held, and uses the speed after release. Bounds
 * are measured afresh from the rectangles each time, in the scroll view's local space, so content
 * may change size between frames. The helper component only forwards its pointer events to a
 * scroll view.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {
namespace {
// A content smaller than the view keeps to the view's start edge (left, top).
float AxisOffset(float cmin, float cmax, float vmin, float vmax, bool startAtMax) {
  // With y up the top is the maximum: a view of 0 to 100 and content of -30 to 50 gives +50
  // vertically, but +30 horizontally, where the start is the minimum.
  if (cmax - cmin <= vmax - vmin) return startAtMax ? vmax - cmax : vmin - cmin;
  // Larger content moves only if it leaves a gap: 20 to 220 in a view of 0 to 100 returns -20.
  if (cmin > vmin) return vmin - cmin;
  if (cmax < vmax) return vmax - cmax;
  return 0;
}
constexpr float kRestDistance = 0.5f;
}  // namespace

void ScrollView::Fields(FieldVisitor& v) {
  v("movement", movement);
  v("clip", clip);
  v("content", content);
  v("momentumDamping", momentumDamping);
  v("springStrength", springStrength);
  v("restrictWithinBounds", restrictWithinBounds);
}

Object* ScrollView::contentObject() const {
  if (Object* c = content.get()) return c;
  return transform()->childCount() > 0 ? transform()->GetChild(0)->object() : nullptr;
}

Rect ScrollView::ViewRect() const {
  auto* r = GetComponent<UIRect>();
  return r ? r->LocalRect() : Rect{};
}

Rect ScrollView::ContentBounds() const {
  Object* c = contentObject();
  if (!c) return {};
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (UIRect* r : c->GetComponentsInChildren<UIRect>()) {
    Rect lr = r->LocalRect();
    for (Vec2 corner : {Vec2{lr.x, lr.y}, Vec2{lr.x + lr.width, lr.y + lr.height}, Vec2{lr.x, lr.y + lr.height},
                        Vec2{lr.x + lr.width, lr.y}}) {
      // Each corner goes through world space, so scaled or rotated children are measured as they
      // appear in the view.
      Vec2 p = transform()->InverseTransformPoint(r->transform()->TransformPoint(corner));
      // The first corner seeds the box; otherwise the local origin would be counted as content.
      if (!any) { x0 = x1 = p.x; y0 = y1 = p.y; any = true; }
      x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollView::ConstrainOffset() const {
  Rect v = ViewRect(), c = ContentBounds();
  if (c.width <= 0 && c.height <= 0) return {};
  Vec2 off{AxisOffset(c.x, c.x + c.width, v.x, v.x + v.width, false),
           AxisOffset(c.y, c.y + c.height, v.y, v.y + v.height, true)};
  return Restrict(off);
}

Vec2 ScrollView::Restrict(Vec2 d) const {
  if (movement == ScrollMovement::Horizontal) d.y = 0;
  if (movement == ScrollMovement::Vertical) d.x = 0;
  return d;
}

void ScrollView::MoveContent(Vec2 localDelta) {
  Object* c = contentObject();
  if (!c) return;
  Vec2 world = transform()->TransformVector(localDelta);
  c->transform.SetPosition(c->transform.position().xy() + world);
}

void ScrollView::BeginDrag(const PointerEvent&) {
  held_ = true;
  dragging_ = false;
  // A press catches gliding content by zeroing its speed. `moving_` is left alone, so a spring
  // back or the stop event can still follow the release.
  velocity_ = frameMove_ = {};
}

void ScrollView::Drag(const PointerEvent& e) {
  if (!held_ || !e.dragging) return;
  // The first move past the threshold carries everything since the press, so the
  // content stays under the finger.
  Vec2 from = dragging_ ? e.position - e.delta : e.pressPosition;
  if (!dragging_) {
    dragging_ = moving_ = true;
    onDragStarted();
  }
  auto* r = GetComponent<UIRect>();
  // Both ends are converted before subtracting, so the drag distance is in the view's local units
  // even when the view is scaled.
  Vec2 d = r ? r->CanvasToLocal(e.position) - r->CanvasToLocal(from) : e.position - from;
  d = Restrict(d);
  if (restrictWithinBounds) {
    // Pulled past an edge, the content follows at half the pace.
    Vec2 off = ConstrainOffset();
    // The offset points back towards the bounds, so an opposite sign means pulling further out:
    // offset 20 with a drag of -10 moves only -5.
    if (off.x != 0 && off.x * d.x < 0) d.x *= 0.5f;
    if (off.y != 0 && off.y * d.y < 0) d.y *= 0.5f;
  }
  MoveContent(d);
  frameMove_ += d;
}

void ScrollView::EndDrag(const PointerEvent&) {
  if (!held_) return;
  held_ = false;
  if (dragging_) {
    dragging_ = false;
    onDragFinished();
  }
}

void ScrollView::OnDisable() {
  // Clears the state without raising the finished or stopped events.
  held_ = dragging_ = moving_ = false;
  velocity_ = frameMove_ = {};
}

void ScrollView::Update() {
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  if (held_) {
    // Averages with this frame's speed to smooth jitter. A pointer held still halves the speed
    // each frame, 800 to 400 to 200, so pausing before release leaves little momentum.
    velocity_ = Vec2::Lerp(velocity_, frameMove_ / dt, 0.5f);
    frameMove_ = {};
    return;
  }
  if (!moving_) return;
  Vec2 off = restrictWithinBounds ? ConstrainOffset() : Vec2{};
  if (off.SqrLength() > 0) {
    // Outside the bounds: no more momentum, spring back.
    velocity_ = {};
    // The spring only ever covers part of the distance, so the last half unit is closed in one
    // move and control falls through to the stop below.
    if (off.Length() <= kRestDistance) {
      MoveContent(off);
    } else {
      // The exponential keeps the pace independent of frame rate: strength 12 at 1/60 s covers
      // about 18% of the remaining distance.
      MoveContent(off * (1 - std::exp(-springStrength * dt)));
      return;
    }
  } else if (velocity_.Length() > 1 && momentumDamping > 0) {
    MoveContent(velocity_ * dt);
    // Damping 8 at 1/60 s keeps about 87.5% of the speed; at 1 unit per second or less the glide
    // ends.
    velocity_ *= std::exp(-momentumDamping * dt);
    return;
  }
  velocity_ = {};
  moving_ = false;
  onStoppedMoving();
}

void DragScrollView::Awake() {
  if (!scrollView) scrollView = GetComponentInParent<ScrollView>();
}
void DragScrollView::OnPointerDown(const PointerEvent& e) {
  if (ScrollView* s = scrollView.get(); s && s->isActiveAndEnabled()) s->BeginDrag(e);
}
void DragScrollView::OnPointerDrag(const PointerEvent& e) {
  if (ScrollView* s = scrollView.get(); s && s->isActiveAndEnabled()) s->Drag(e);
}
void DragScrollView::OnPointerUp(const PointerEvent& e) {
  if (ScrollView* s = scrollView.get(); s && s->isActiveAndEnabled()) s->EndDrag(e);
}

ENG_COMPONENT(ScrollView)
ENG_COMPONENT(DragScrollView)

}  // namespace eng::ui
