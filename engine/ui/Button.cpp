/*
 * Turns pointer callbacks into button events and puts the matching look on a widget. A press sets
 * pressed_; a release, OnDisable or SetInteractable(false) clears it. ApplyLook works out tint and
 * sprite afresh from pressed_ and interactable, so it can be called at any time and repeated.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UISprite.h"

namespace eng::ui {

void Button::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("target", target);
  v("normalColor", normalColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("normalSprite", normalSprite);
  v("pressedSprite", pressedSprite);
  v("disabledSprite", disabledSprite);
}

UIWidget* Button::targetWidget() const {
  if (UIWidget* w = target.get()) return w;
  return GetComponent<UIWidget>();
}

void Button::ApplyLook() {
  UIWidget* w = targetWidget();
  if (!w) return;
  // interactable may be cleared directly while pressed_ is still set, so both are tested.
  bool down = pressed_ && interactable;
  w->tint = !interactable ? disabledColor : (down ? pressedColor : normalColor);
  if (auto* s = dynamic_cast<UISprite*>(w)) {
    const std::string& name = !interactable ? disabledSprite : (down ? pressedSprite : normalSprite);
    if (!name.empty()) s->sprite = name;
  }
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  // Switched off while held: the release will not come to us any more.
  pressed_ = false;
  ApplyLook();
}

// The interactable flag is a plain field, so keep the look in step once a frame too.
void Button::LateUpdate() { ApplyLook(); }

void Button::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  ApplyLook();
}

void Button::OnPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  pressed_ = true;
  // State and look change before the event goes out, so handlers already see isPressed() true.
  ApplyLook();
  onPress(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
  if (!pressed_) return;
  pressed_ = false;
  ApplyLook();
  // A button disabled during the hold still drops its pressed state above, but sends no release.
  if (interactable) onRelease(e);
}

void Button::OnPointerClick(const PointerEvent& e) {
  if (interactable) onClick(e);
}

void Button::OnPointerDrag(const PointerEvent& e) {
  if (interactable && pressed_) onDrag(e);
}

ENG_COMPONENT(Button)

}  // namespace eng::ui
