#pragma once
// A value from 0 to 1 set by pressing and dragging along the widget's rectangle.
#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"

namespace eng::ui {

class UISprite;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public UIEventTarget {
 public:
  float value = 1;
  int numberOfSteps = 0;  // 0 or 1: continuous; n: n evenly spaced values from 0 to 1
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UISprite> foreground;  // its fill amount shows the value
  Ref<Object> thumb;         // moved along the rectangle to the value
  Event<float> onChange;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;

  // Sets the value (snapped to the steps); notifies only when it changes.
  void Set(float v, bool notify = true);
  // The value under a point in canvas units.
  float ValueAt(Vec2 canvasPoint) const;
  void UpdateVisuals();
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::SliderDirection> {
  static constexpr const char* const names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  static constexpr int count = 4;
};
}  // namespace eng
