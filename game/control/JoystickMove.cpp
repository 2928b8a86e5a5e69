/*
 * Turns a finger's drag or a device's direction into unit vectors sent to the stick's listeners.
 * isJoystickMove marks a finger and deviceHeld_ a device; a press ends the device's hold, and
 * HoldDirection gives way while a finger is down, so the two do not send together.
 */
#include "game/control/JoystickMove.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(JoystickMove)

void JoystickMove::Start() {
  if (!sprParent && parent) sprParent = parent->GetComponent<eng::ui::UISprite>();
}

void JoystickMove::Send(eng::Vec2 v) {
  if (OnJoyStickMove.ListenerCount() > 0) OnJoyStickMove(v);
}

void JoystickMove::SetBaseAlpha(float a) {
  if (sprParent) sprParent->SetAlpha(a);
}

void JoystickMove::OnPress(bool isDown) {
  if (isDown) {
    // Has to come before isJoystickMove is set, since HoldDirection returns at once when that is
    // true and deviceHeld_ would stay on.
    if (deviceHeld_) HoldDirection({});  // the finger takes over from the keys
    if (parent) {
      eng::Vec2 touch = TouchPositionInRoot();
      eng::Vec2 world = root ? root->transform.TransformPoint(touch) : touch;
      parent->transform.SetPosition(eng::Vec3(world, parent->transform.position().z));
    }
    CentreKnob();
    isJoystickMove = true;
    SetBaseAlpha(kHeldAlpha);
    return;
  }
  if (!isJoystickMove) return;  // a release that never pressed (the stick came on mid-press)
  if (parent) parent->transform.SetLocalPosition(baseParentPosition);
  CentreKnob();
  Send({0, 0});
  isJoystickMove = false;
  SetBaseAlpha(kRestAlpha);
  ShowArrow(false);
}

void JoystickMove::Update() {
  if (!isJoystickMove || !child || OnJoyStickMove.ListenerCount() == 0) return;
  eng::Vec3 knob = child->transform.localPosition();
  eng::Vec3 dir = knob.Normalized();
  OnJoyStickMove(dir.xy());
}

void JoystickMove::OnDisable() {
  // Hidden while a key or finger holds it: the creature must not keep walking.
  if (deviceHeld_) HoldDirection({});
  if (isJoystickMove) OnPress(false);
}

void JoystickMove::HoldDirection(eng::Vec2 direction) {
  if (isJoystickMove) return;
  // Normalizing drops the strength: (3, 4) and (0.3, 0.4) both send (0.6, 0.8) and put the knob at
  // the full radius.
  eng::Vec2 dir = direction.Normalized();
  if (dir == eng::Vec2{}) {
    // Repeated zeros from an idle device end here, so only the first one after a hold is sent.
    if (!deviceHeld_) return;
    deviceHeld_ = false;
    CentreKnob();
    SetBaseAlpha(kRestAlpha);
    ShowArrow(false);
    Send({0, 0});
    return;
  }
  deviceHeld_ = true;
  if (child) child->transform.SetLocalPosition(eng::Vec3(dir * radius, child->transform.localPosition().z));
  if (arrow) arrow->transform.SetLocalRotation(eng::Vec2::SignedAngle({1, 0}, dir));
  ShowArrow(true);
  SetBaseAlpha(kHeldAlpha);
  Send(dir);
}

}  // namespace sb
