#pragma once
// The on-screen stick: a base (the ring under the thumb) with a knob on it, moved by the
// pointer that pressed the stick's area. Coordinates are taken in the UI root's local
// space, where the knob's local position is the stick's deflection.
#include "engine/core/Object.h"
#include "engine/ui/UIInput.h"

namespace sb {

class CustomJoystick : public eng::ui::UIEventTarget {
 public:
  eng::Ref<eng::Object> root;    // the UI root (the canvas)
  eng::Ref<eng::Object> parent;  // the base
  eng::Ref<eng::Object> child;   // the knob, a child of the base
  eng::Ref<eng::Object> arrow;   // shown while the knob is held at the rim
  float radius = 60;
  eng::Vec3 baseParentPosition;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  // The last pointer event, in screen pixels from the screen's centre (the halves taken
  // with integer division, so a 1081-pixel screen's centre is at pixel 540).
  static eng::Vec3 LocalTouchPosition();

  void OnPointerDown(const eng::ui::PointerEvent& e) override;
  void OnPointerUp(const eng::ui::PointerEvent& e) override;
  void OnPointerDrag(const eng::ui::PointerEvent& e) override;

 protected:
  virtual void OnPress(bool isDown);
  virtual void OnDrag();
  // The last pointer event in the UI root's local space.
  eng::Vec2 TouchPositionInRoot() const;
  void CentreKnob();
  void ShowArrow(bool show);
};

}  // namespace sb
