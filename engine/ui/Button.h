#pragma once
// A pressable widget: press, release, click and drag notifications, and a look for each
// of its states (normal, pressed, disabled) put on a target widget.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {

class Button : public UIEventTarget {
 public:
  bool interactable = true;
  Ref<UIWidget> target;  // whose look changes; empty: the widget on this object
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  // Sprite names for a UISprite target; empty keeps the sprite as authored.
  std::string normalSprite, pressedSprite, disabledSprite;

  // A disabled button sends none of these.
  Event<const PointerEvent&> onPress;
  Event<const PointerEvent&> onRelease;
  Event<const PointerEvent&> onClick;
  Event<const PointerEvent&> onDrag;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

  bool isPressed() const { return pressed_; }
  void SetInteractable(bool on);
  UIWidget* targetWidget() const;
  void ApplyLook();

 private:
  bool pressed_ = false;
};

}  // namespace eng::ui
