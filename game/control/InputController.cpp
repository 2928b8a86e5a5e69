/*
 * Routes stick and button input to the creature that currently has control, its weapons and its
 * vacuum. Start ties the widgets to the handlers once; EnableController then supplies the targets
 * they forward to, and DisableController closes the gate while keeping those targets. The button
 * handlers check _canControl at the moment of the call, so presses with control off are dropped,
 * whereas stick directions pass regardless.
 */
#include "game/control/InputController.h"

#include "engine/core/Log.h"
#include "game/control/PickUpVacuumPort.h"
#include "game/control/SpiderControllerPort.h"
#include "game/control/WeaponManagerPort.h"

namespace sb {

SB_COMPONENT(InputController)

void InputController::Fields(eng::FieldVisitor& v) {
  Singleton::Fields(v);
  v("joystickMove", joystickMove);
  v("_tweenManagerSHOW", _tweenManagerSHOW);
  v("_tweenManagerHIDE", _tweenManagerHIDE);
  v("buttonJump", buttonJump);
  v("buttonFire", buttonFire);
  v("buttonPickUp", buttonPickUp);
}

// Widgets are read from the fields once here, so one assigned after Start is not connected. A
// missing stick or button is skipped, leaving the others working.
void InputController::Start() {
  if (joystickMove)
    moveSubscription_ = joystickMove->OnJoyStickMove.Subscribe([this](eng::Vec2 v) { OnJoystickMove(v); });
  auto bind = [this](eng::ui::Button* b, void (InputController::*press)(), void (InputController::*release)()) {
    if (!b) return;
    buttonSubscriptions_.push_back(b->onPress.Subscribe([this, press](const eng::ui::PointerEvent&) { (this->*press)(); }));
    buttonSubscriptions_.push_back(
        b->onRelease.Subscribe([this, release](const eng::ui::PointerEvent&) { (this->*release)(); }));
  };
  bind(buttonJump.get(), &InputController::PressJump, &InputController::ReleaseJump);
  bind(buttonFire.get(), &InputController::PressFire, &InputController::ReleaseFire);
  bind(buttonPickUp.get(), &InputController::PressPickUp, &InputController::ReleasePickUp);
}

// A show that starts while the hide still runs must not be switched off when the hide
// ends, and the other way round.
void InputController::Show(eng::ui::TweenGroup* play, eng::ui::TweenGroup* cut) {
  if (cut && cut->animating()) cut->StopPlay();
  if (play) play->Play();
}

void InputController::EnableController(IControlledSpider* spider) {
  eng::Log::Info("Enable Controller");
  _spider = spider;
  // The interface pointer is cross-cast to reach the object behind it. A null spider, or one that
  // is not a component, leaves body null, and with it both the weapons and the vacuum.
  auto* owner = dynamic_cast<eng::Component*>(spider);
  eng::Object* body = owner ? owner->gameObject() : nullptr;
  _weaMan = body ? body->GetComponentInChildren<IControlledWeapons>() : nullptr;
  _vaccum = body ? body->GetComponentInChildren<IControlledVacuum>() : nullptr;
  _canControl = true;
  Show(_tweenManagerSHOW.get(), _tweenManagerHIDE.get());
}

void InputController::EnableController(SpiderController* spider) {
  // The weapon and vacuum ports must be on the creature before the other overload runs, because it
  // searches the body for the interfaces the ports implement. Of gives back an existing port, so
  // enabling the same creature again adds none.
  if (spider) {
    WeaponManagerPort::Of(spider->gameObject()->GetComponentInChildren<WeaponManager>());
    PickUpVacuumPort::Of(spider->gameObject()->GetComponentInChildren<PickUpVacuum>());
  }
  EnableController(static_cast<IControlledSpider*>(SpiderControllerPort::Of(spider)));
}

void InputController::DisableController() {
  eng::Log::Info("Disable Controller");
  _canControl = false;
  Show(_tweenManagerHIDE.get(), _tweenManagerSHOW.get());
  // Control is already off here, so ReleaseFire would do nothing; the zero direction and the fire
  // release therefore go straight to the targets. Without them a held stick or trigger could
  // outlive control.
  OnJoystickMove({0, 0});
  if (_weaMan) _weaMan->OnFire(false);
}

void InputController::PressJump() {
  if (_canControl && _spider) _spider->OnJump(true);
}

void InputController::ReleaseJump() {
  if (_canControl && _spider) _spider->OnJump(false);
}

void InputController::PressFire() {
  if (_canControl && _weaMan) _weaMan->OnFire(true);
}

void InputController::ReleaseFire() {
  if (_canControl && _weaMan) _weaMan->OnFire(false);
}

void InputController::PressPickUp() {
  if (!_canControl) return;
  if (_weaMan) _weaMan->OnEquip(true);
  if (_vaccum) _vaccum->OnEquip(true);
}

void InputController::ReleasePickUp() {
  if (!_canControl || !_weaMan || !_vaccum) return;
  _weaMan->OnEquip(false);
  _vaccum->OnEquip(false);
}

// Not gated by control: the stick's release must still stop a creature that control
// was taken from mid-walk.
void InputController::OnJoystickMove(eng::Vec2 value) {
  if (_spider) _spider->OnMove(value);
}

void InputController::AimAt(eng::Vec2 worldPoint) {
  if (!_canControl || !_weaMan) return;
  _weaMan->DisableAutoAim();
  _weaMan->AimPosition(worldPoint);
}

void InputController::OnJoystickAim(eng::Vec2 value) {
  if (_weaMan) _weaMan->ManualAimDirection(value);
}

}  // namespace sb
