/*
 * Lays out the widgets under a canvas for the current window size and turns them into draw
 * commands in window pixels. The window size is shared by all canvases; changing it bumps a
 * generation counter, and each canvas redoes its anchors when its own copy differs. Canvas space
 * has its origin in the middle with y up, window space at the top left with y down. BuildDrawList
 * ensures the layout, walks the tree, sorts by depth and lets each widget emit its commands.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScreen.h"

namespace eng::ui {
namespace {
int gWidth = 1280, gHeight = 720;
long gGeneration = 0;

// Rectangles that do not meet give zero size, never negative: x spans 0..10 and 20..30 give x0 =
// 20, x1 = 10, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Visits an object's components, then its children. Alpha, interactable and clip go by value, so a
// group affects only its own subtree: 0.5 inside 0.5 gives 0.25. order goes by reference, so
// numbering runs on across the whole tree.
void WalkTree(const Object* o, float alpha, bool interactable, bool clipped, Rect clip, int& order,
              const std::function<void(const Canvas::Visit&)>& fn) {
  if (!o->activeInHierarchy()) return;
  if (auto* g = o->GetComponent<AlphaGroup>(); g && g->enabled()) {
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
  }
  for (auto& c : o->components())
    if (c->isActiveAndEnabled()) fn({c.get(), alpha, interactable, clipped, clip, order++});
  // A clipping scroll view cuts its children, not itself.
  if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->enabled() && sv->clip)
    if (auto* r = o->GetComponent<UIRect>()) {
      Rect b = r->CanvasBounds();
      clip = clipped ? Intersect(clip, b) : b;
      clipped = true;
    }
  for (Transform* child : o->transform.children()) WalkTree(child->object(), alpha, interactable, clipped, clip, order, fn);
}
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
  v("referenceHeight", referenceHeight);
  v("sortOrder", sortOrder);
}

void Canvas::Awake() {
  if (Scene* s = scene()) UIScreen::Of(*s);
}
void Canvas::Start() { EnsureLayout(); }
void Canvas::LateUpdate() {
  // A canvas carried into another scene (kept across a load) is drawn there too.
  if (Scene* s = scene()) UIScreen::Of(*s);
  EnsureLayout();
}

void Canvas::SetScreenSize(int width, int height) {
  if (width == gWidth && height == gHeight) return;
  // At least 1, because a zero height could make scale() zero, and size() and WindowToCanvas
  // divide by it.
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
  gGeneration++;
}
int Canvas::ScreenWidth() { return gWidth; }
int Canvas::ScreenHeight() { return gHeight; }

// Window pixels per canvas unit, from the height alone: 1280x720 with a reference of 1080 gives
// 2/3, so size() is 1920x1080. Without a positive reference, one unit is one pixel.
float Canvas::scale() const { return referenceHeight > 0 ? static_cast<float>(gHeight) / referenceHeight : 1.f; }
Vec2 Canvas::size() const { return {static_cast<float>(gWidth) / scale(), static_cast<float>(gHeight) / scale()}; }
Rect Canvas::rect() const {
  Vec2 s = size();
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

// At 1280x720 and scale 1, window (0, 0) becomes (-640, 360).
Vec2 Canvas::WindowToCanvas(Vec2 w) const {
  float s = scale();
  return {(w.x - gWidth / 2.f) / s, (gHeight / 2.f - w.y) / s};
}
Vec2 Canvas::CanvasToWindow(Vec2 c) const {
  float s = scale();
  return {c.x * s + gWidth / 2.f, gHeight / 2.f - c.y * s};
}
Vec2 Canvas::WorldToCanvas(Vec2 world) const { return transform()->InverseTransformPoint(world); }
Vec2 Canvas::CanvasToWorld(Vec2 c) const { return transform()->TransformPoint(c); }

void Canvas::UpdateLayout() {
  layoutGeneration_ = gGeneration;
  // Parents come before their children in this list, so nested anchors see final frames.
  for (UIRect* r : gameObject()->GetComponentsInChildren<UIRect>(true))
    if (r->canvas() == this) r->ApplyAnchor();
}

void Canvas::EnsureLayout() {
  // Only a new window size is noticed here; other changes that affect anchors need UpdateLayout().
  if (layoutGeneration_ != gGeneration) UpdateLayout();
}

void Canvas::Walk(const std::function<void(const Visit&)>& fn) const {
  int order = 0;
  WalkTree(gameObject(), 1.f, true, false, {}, order, fn);
}

void Canvas::BuildDrawList(UIDrawList& out) {
  EnsureLayout();
  struct Item {
    UIWidget* widget;
    Visit visit;
  };
  std::vector<Item> items;
  Walk([&](const Visit& v) {
    if (auto* w = dynamic_cast<UIWidget*>(v.component)) items.push_back({w, v});
  });
  // The sort is stable, so widgets of equal depth keep their tree order.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.widget->depth < b.widget->depth; });

  const float s = scale();
  for (const Item& it : items) {
    UIWidget* w = it.widget;
    UIDrawCommand base;
    base.color = w->color * w->tint;
    base.color.a *= it.visit.alpha;
    if (base.color.a <= 0) continue;
    // The widget's axes as they land on the canvas give its size, turn and mirroring.
    Vec2 origin = w->LocalToCanvas({0, 0});
    Vec2 ax = w->LocalToCanvas({1, 0}) - origin;
    Vec2 ay = w->LocalToCanvas({0, 1}) - origin;
    bool mirrored = Vec2::Cross(ax, ay) < 0;
    // Undoing the mirroring on the x axis leaves a plain rotation, with flipX carrying the rest:
    // axes (-1, 0) and (0, 1) give angle 0 and a flip.
    Vec2 xAxis = mirrored ? -ax : ax;
    float width = w->size.x * ax.Length() * s, height = w->size.y * ay.Length() * s;
    // Pivot offset from the top left corner, hence 1 - y. With width 100, a pivot x of 0.25 gives
    // 25, or 75 when mirrored.
    float px = (mirrored ? 1 - w->pivot.x : w->pivot.x) * width, py = (1 - w->pivot.y) * height;
    Vec2 pivotWindow = CanvasToWindow(origin);
    base.rect = {pivotWindow.x - px, pivotWindow.y - py, width, height};
    base.rotationCenter = {px, py};
    // Negated because y points down in the window.
    base.angle = -std::atan2(xAxis.y, xAxis.x) * kRad2Deg;
    base.flipX = mirrored;
    if (it.visit.clipped) {
      // With y up, the clip's top edge is y + height, which becomes the window rectangle's origin.
      Vec2 a = CanvasToWindow({it.visit.clip.x, it.visit.clip.y + it.visit.clip.height});
      base.clipped = true;
      base.clip = {a.x, a.y, it.visit.clip.width * s, it.visit.clip.height * s};
    }
    w->Emit(base, out);
  }
}

ENG_COMPONENT(Canvas)

}  // namespace eng::ui
