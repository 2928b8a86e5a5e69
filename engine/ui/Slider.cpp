/*
 * Maps a pointer position to a fraction of the widget's rectangle, snaps it, stores it and shows
 * it through the fill and the thumb. Pointer events and other callers go through the same setter,
 * so snapping and notification follow one path. The `interactable` flag blocks only the pointer;
 * code can still set the value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"

namespace eng::ui {

void Slider::Fields(FieldVisitor& v) {
  v("value", value);
  v("numberOfSteps", numberOfSteps);
  v("interactable", interactable);
  v("direction", direction);
  v("foreground", foreground);
  v("thumb", thumb);
}

void Slider::Start() { UpdateVisuals(); }

float Slider::ValueAt(Vec2 canvasPoint) const {
  auto* rect = GetComponent<UIRect>();
  // Without a rectangle the current value is returned, so a press changes nothing unless snapping
  // does.
  if (!rect) return value;
  Rect r = rect->LocalRect();
  Vec2 l = rect->CanvasToLocal(canvasPoint);
  float fx = r.width > 0 ? (l.x - r.x) / r.width : 0, fy = r.height > 0 ? (l.y - r.y) / r.height : 0;
  switch (direction) {
    case SliderDirection::RightToLeft: return Mathf::Clamp01(1 - fx);
    case SliderDirection::BottomToTop: return Mathf::Clamp01(fy);
    // Local y grows upwards, so a point a quarter of the way up gives 0.75 here.
    case SliderDirection::TopToBottom: return Mathf::Clamp01(1 - fy);
    default: return Mathf::Clamp01(fx);
  }
}

void Slider::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  if (numberOfSteps > 1) {
    float steps = static_cast<float>(numberOfSteps - 1);
    // Five steps give four intervals: 0.6 becomes 2.4, rounds to 2 and yields 0.5.
    v = std::round(v * steps) / steps;
  }
  // Compared after snapping, so dragging within one step raises no event.
  bool changed = v != value;
  value = v;
  UpdateVisuals();
  if (changed && notify) onChange(value);
}

void Slider::UpdateVisuals() {
  if (UISprite* fg = foreground.get()) fg->fillAmount = value;
  auto* rect = GetComponent<UIRect>();
  Object* t = thumb.get();
  if (!rect || !t) return;
  Rect r = rect->LocalRect();
  Vec2 local;
  switch (direction) {
    case SliderDirection::RightToLeft: local = {r.x + r.width * (1 - value), r.y + r.height / 2}; break;
    case SliderDirection::BottomToTop: local = {r.x + r.width / 2, r.y + r.height * value}; break;
    case SliderDirection::TopToBottom: local = {r.x + r.width / 2, r.y + r.height * (1 - value)}; break;
    default: local = {r.x + r.width * value, r.y + r.height / 2}; break;
  }
  // Placed in world space, so the thumb need not be a direct child of the slider.
  t->transform.SetPosition(transform()->TransformPoint(local));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (interactable) Set(ValueAt(e.position));
}

void Slider::OnPointerDrag(const PointerEvent& e) {
  if (interactable) Set(ValueAt(e.position));
}

ENG_COMPONENT(Slider)

}  // namespace eng::ui
