/*
 * Turns pointer events into knob movement. A drag converts the last event's screen position to the
 * root's local space and sets the knob by its offset from the base; a release puts base and knob
 * back where they rest. Awake has to store that resting place before OnEnable restores it.
 * Subclasses can change the behaviour through OnPress and OnDrag.
 */
#include "game/control/CustomJoystick.h"

#include "engine/ui/Canvas.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(CustomJoystick)

void CustomJoystick::Fields(eng::FieldVisitor& v) {
  v("root", root);
  v("parent", parent);
  v("child", child);
  v("arrow", arrow);
  v("radius", radius);
}

void CustomJoystick::Awake() {
  if (parent) baseParentPosition = parent->transform.localPosition();
  ShowArrow(false);
}

void CustomJoystick::OnEnable() {
  if (parent) parent->transform.SetLocalPosition(baseParentPosition);
  CentreKnob();
}

eng::Vec3 CustomJoystick::LocalTouchPosition() {
  eng::Vec2 p = eng::ui::UIInput::LastEventScreenPosition();
  int halfW = eng::ui::Canvas::ScreenWidth() / 2, halfH = eng::ui::Canvas::ScreenHeight() / 2;
  return {p.x - static_cast<float>(halfW), p.y - static_cast<float>(halfH), 0};
}

eng::Vec2 CustomJoystick::TouchPositionInRoot() const {
  eng::Vec2 pixels = LocalTouchPosition().xy();
  // The root counts canvas units, which are screen pixels scaled by the window height.
  auto* canvas = root ? root->GetComponent<eng::ui::Canvas>() : nullptr;
  float scale = canvas ? canvas->scale() : 1.f;
  // At scale 1.5, 300 pixels make 200 units; a scale of zero or less leaves the pixels as they
  // are.
  return scale > 0 ? pixels / scale : pixels;
}

void CustomJoystick::CentreKnob() {
  if (child) child->transform.SetLocalPosition({});
}

void CustomJoystick::ShowArrow(bool show) {
  if (arrow) arrow->SetActive(show);
}

void CustomJoystick::OnPointerDown(const eng::ui::PointerEvent&) { OnPress(true); }
void CustomJoystick::OnPointerUp(const eng::ui::PointerEvent&) { OnPress(false); }
void CustomJoystick::OnPointerDrag(const eng::ui::PointerEvent&) { OnDrag(); }

void CustomJoystick::OnPress(bool isDown) {
  // Pressing moves nothing here; the knob waits for the first drag.
  if (isDown) return;
  if (parent) parent->transform.SetLocalPosition(baseParentPosition);
  CentreKnob();
}

void CustomJoystick::OnDrag() {
  if (!parent || !child) return;
  eng::Vec2 touch = TouchPositionInRoot();
  // Brings the base into the root's space too, so that the subtraction below has both points in
  // the same units.
  eng::Vec2 base = root ? root->transform.InverseTransformPoint(parent->transform.position().xy())
                        : parent->transform.position().xy();
  eng::Vec2 knob = touch - base;
  bool atRim = knob.Length() >= radius;
  // With radius 60, an offset of (90, 120) has length 150 and becomes (36, 48).
  if (atRim) knob = knob.Normalized() * radius;
  child->transform.SetLocalPosition(eng::Vec3(knob, child->transform.localPosition().z));
  ShowArrow(atRim);
  if (arrow) arrow->transform.SetLocalRotation(eng::Vec2::SignedAngle({1, 0}, knob));
}

}  // namespace sb
