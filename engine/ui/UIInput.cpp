/*
 * Finds which object a pointer lands on and sends it that pointer's events until release.
 * PointerDown raycasts once and records the hit under the pointer id; moves and the release then
 * go to that object without a new search, and a click needs a second raycast at release to find
 * the same object. A press that hits nothing leaves no record, so its later moves and release are
 * ignored. Handlers run in the middle of these calls and may change the scene or the pointers, so
 * the records are updated before events go out.
 */
#include "engine/ui/UIInput.h"

#include <algorithm>

#include "engine/ui/UIRect.h"

namespace eng::ui {
namespace {
Vec2 gLastWindow;

bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }
}  // namespace

UIInput& UIInput::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<UIInput>()) return *s;
  UIInput* s = scene.AddSystem<UIInput>();
  s->scene_ = &scene;
  return *s;
}

Vec2 UIInput::LastEventWindowPosition() { return gLastWindow; }
Vec2 UIInput::LastEventScreenPosition() {
  // Window y 100 on a screen 1080 high becomes 980.
  return {gLastWindow.x, static_cast<float>(Canvas::ScreenHeight()) - gLastWindow.y};
}

Object* UIInput::Raycast(Vec2 windowPixel, Canvas** canvasOut) const {
  Scene* scene = scene_ ? scene_ : Scene::current();
  if (!scene) return nullptr;
  std::vector<Canvas*> canvases = scene->FindObjectsOfType<Canvas>();
  // Front canvases first: the search ends at the first canvas with a hit, so depth is compared
  // only within one canvas.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder > b->sortOrder; });
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    canvas->EnsureLayout();
    Vec2 p = canvas->WindowToCanvas(windowPixel);
    Object* best = nullptr;
    int bestDepth = 0, bestOrder = -1;
    canvas->Walk([&](const Canvas::Visit& v) {
      auto* rect = dynamic_cast<UIRect*>(v.component);
      if (!rect || !v.interactable) return;
      Object* o = rect->gameObject();
      auto* widget = dynamic_cast<UIWidget*>(rect);
      bool takes = false;
      for (auto* t : o->GetComponents<UIEventTarget>()) takes = takes || t->isActiveAndEnabled();
      // An object counts if it has an enabled event target or its widget blocks. A blocker without
      // a target can still win the search and so swallows the press.
      if (!takes && !(widget && widget->raycastTarget)) return;
      if (v.clipped && !Inside(v.clip, p)) return;
      if (!rect->ContainsCanvasPoint(p)) return;
      int depth = widget ? widget->depth : 0;
      // Greatest depth wins, and at equal depth the higher visit order; a rectangle that is no
      // widget counts as depth 0.
      if (!best || depth > bestDepth || (depth == bestDepth && v.order > bestOrder)) {
        best = o;
        bestDepth = depth;
        bestOrder = v.order;
      }
    });
    if (best) {
      if (canvasOut) *canvasOut = canvas;
      return best;
    }
  }
  return nullptr;
}

Object* UIInput::Pressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.pressed.get();
}

PointerEvent UIInput::MakeEvent(const Pointer& p, Vec2 windowPixel, int id) const {
  PointerEvent e;
  e.pointerId = id;
  e.windowPosition = windowPixel;
  e.canvas = p.canvasRef.get();
  e.position = e.canvas ? e.canvas->WindowToCanvas(windowPixel) : windowPixel;
  e.delta = e.position - p.lastCanvas;
  e.pressPosition = p.pressCanvas;
  e.dragging = p.dragging;
  return e;
}

void UIInput::Deliver(Object* o, const std::function<void(UIEventTarget*)>& fn) {
  if (!o || !o->activeInHierarchy()) return;
  // A handler may switch things off or destroy them; hold the list by reference.
  std::vector<Ref<UIEventTarget>> targets;
  for (auto* t : o->GetComponents<UIEventTarget>()) targets.emplace_back(t);
  for (auto& t : targets)
    if (t && t->isActiveAndEnabled()) fn(t.get());
}

void UIInput::PointerDown(Vec2 windowPixel, int id) {
  gLastWindow = windowPixel;
  if (pointers_.count(id)) PointerUp(windowPixel, id);  // a lost release
  Canvas* canvas = nullptr;
  Object* hit = Raycast(windowPixel, &canvas);
  if (!hit) return;
  Pointer p;
  p.pressed = hit;
  p.canvasRef = canvas;
  p.pressWindow = windowPixel;
  // lastCanvas starts at the press point, so the press event has a zero delta.
  p.pressCanvas = p.lastCanvas = canvas->WindowToCanvas(windowPixel);
  pointers_[id] = p;
  PointerEvent e = MakeEvent(p, windowPixel, id);
  Deliver(hit, [&](UIEventTarget* t) { t->OnPointerDown(e); });
}

void UIInput::PointerMove(Vec2 windowPixel, int id) {
  gLastWindow = windowPixel;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  if (!p.dragging && Vec2::Distance(windowPixel, p.pressWindow) >= dragThreshold) p.dragging = true;
  PointerEvent e = MakeEvent(p, windowPixel, id);
  // Moved on before delivery, since a handler may release the pointer and erase the record p
  // refers to.
  p.lastCanvas = e.position;
  Deliver(p.pressed.get(), [&](UIEventTarget* t) { t->OnPointerDrag(e); });
}

void UIInput::PointerUp(Vec2 windowPixel, int id) {
  gLastWindow = windowPixel;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A copy, with the record erased first, so handlers already see the pointer as free and may
  // press the same id again.
  Pointer p = it->second;
  pointers_.erase(it);
  Object* pressed = p.pressed.get();
  if (!pressed) return;
  PointerEvent e = MakeEvent(p, windowPixel, id);
  Deliver(pressed, [&](UIEventTarget* t) { t->OnPointerUp(e); });
  bool scrolled = false;
  if (p.dragging)
    for (auto* t : pressed->GetComponents<UIEventTarget>()) scrolled = scrolled || (t->isActiveAndEnabled() && t->CancelsClickOnDrag());
  if (!scrolled && p.pressed && Raycast(windowPixel) == pressed)
    Deliver(pressed, [&](UIEventTarget* t) { t->OnPointerClick(e); });
}

void UIInput::CancelAll() {
  // Taken out of the member first, so a handler that adds or removes pointers cannot disturb the
  // loop.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, p] : pointers) {
    if (!p.pressed) continue;
    PointerEvent e = MakeEvent(p, gLastWindow, id);
    Deliver(p.pressed.get(), [&](UIEventTarget* t) { t->OnPointerUp(e); });
  }
}

}  // namespace eng::ui
