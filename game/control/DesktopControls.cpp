/*
 * Polls axes, buttons and the mouse each Update and passes them to an InputController as a stick
 * direction, press and release calls, and an aim point. held_ remembers which presses were passed
 * on, so that they are released later, by Update or, when the component is disabled, by
 * ReleaseHeld.
 */
#include "game/control/DesktopControls.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/control/InputController.h"
#include "game/economy/UserData.h"

namespace sb {

SB_COMPONENT(DesktopControls)

namespace {
// The order is shared with held_ and the cases in Press; change them together.
constexpr const char* kButtons[] = {DesktopControls::kJump, DesktopControls::kFire, DesktopControls::kPickUp};

void Press(InputController& c, int i, bool down) {
  switch (i) {
    case 0: down ? c.PressJump() : c.ReleaseJump(); break;
    case 1: down ? c.PressFire() : c.ReleaseFire(); break;
    case 2: down ? c.PressPickUp() : c.ReleasePickUp(); break;
  }
}
}  // namespace

void DesktopControls::Fields(eng::FieldVisitor& v) { v("inputController", inputController); }

InputController* DesktopControls::Controller() const {
  if (InputController* c = inputController.get()) return c;
  return InputController::gInstance();
}

void DesktopControls::Update() {
  InputController* c = Controller();
  if (!c) return;
  // Sent every frame, zeros included, so that letting go of the axes also brings the stick's
  // direction back to zero.
  if (JoystickMove* stick = c->joystickMove.get(); stick && stick->isActiveAndEnabled())
    stick->HoldDirection({eng::Input::GetAxis(kMoveX), eng::Input::GetAxis(kMoveY)});
  // Edges of the held state, so a trigger (an axis) presses too; and a tap that went
  // down and up within one frame still presses and releases.
  for (int i = 0; i < 3; ++i) {
    bool now = eng::Input::GetButton(kButtons[i]);
    if (!held_[i] && (now || eng::Input::GetButtonDown(kButtons[i]))) {
      Press(*c, i, true);
      held_[i] = true;
    }
    // Not an else: a tap that is over within the frame is pressed above and released here in the
    // same pass.
    if (held_[i] && !now) {
      Press(*c, i, false);
      held_[i] = false;
    }
  }
  if (eng::Input::GetButtonDown(kSettings)) OnSettings();
  AimWithPointer(*c);
}

void DesktopControls::AimWithPointer(InputController& c) {
  using eng::Input::kMousePointer;
  if (!eng::Input::HasPointerPosition(kMousePointer)) {
    pointerSeen_ = false;  // out of the window: the creature aims by itself
    return;
  }
  const eng::Vec2 px = eng::Input::PointerPosition(kMousePointer);
  const float now = eng::Time::realtimeSinceStartup();
  // The first sighting counts as movement. The time is noted before the checks below, so it stays
  // current while aiming is not possible.
  if (!pointerSeen_ || px != pointer_) pointerMovedAt_ = now;
  pointerSeen_ = true;
  pointer_ = px;
  if (!UserData::Of(*scene()).MouseAimAlways() && now - pointerMovedAt_ > kPointerRest) return;
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !c.canControl()) return;
  // Window pixels to the camera's own, should the two differ.
  const int w = eng::ui::Canvas::ScreenWidth(), h = eng::ui::Canvas::ScreenHeight();
  // A camera 960 pixels wide in a 1920 pixel window gives 0.5, so pixel 800 becomes 400; a window
  // size of zero falls back to 1.
  eng::Vec2 scale{w > 0 ? static_cast<float>(cam->pixelWidth) / w : 1.f, h > 0 ? static_cast<float>(cam->pixelHeight) / h : 1.f};
  c.AimAt(cam->ScreenToWorldPoint({px.x * scale.x, px.y * scale.y}));
}

void DesktopControls::OnDisable() { ReleaseHeld(); }

void DesktopControls::ReleaseHeld() {
  InputController* c = Controller();
  for (int i = 0; i < 3; ++i) {
    if (held_[i] && c) Press(*c, i, false);
    // Cleared even without a controller, so the next enable starts with nothing held.
    held_[i] = false;
  }
  if (c)
    if (JoystickMove* stick = c->joystickMove.get()) stick->HoldDirection({});
}

}  // namespace sb
