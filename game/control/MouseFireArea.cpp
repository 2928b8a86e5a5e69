/*
 * Turns mouse presses on an area into the controller's fire operation, with held_ pairing each
 * press with one release.
 */
#include "game/control/MouseFireArea.h"

#include "engine/input/Input.h"
#include "game/control/InputController.h"

namespace sb {

SB_COMPONENT(MouseFireArea)

void MouseFireArea::Fields(eng::FieldVisitor& v) { v("inputController", inputController); }

InputController* MouseFireArea::Controller() const {
  if (InputController* c = inputController.get()) return c;
  return InputController::gInstance();
}

void MouseFireArea::OnPointerDown(const eng::ui::PointerEvent& e) {
  if (e.pointerId != eng::Input::kMousePointer || held_) return;
  held_ = true;
  if (InputController* c = Controller()) c->PressFire();
}

void MouseFireArea::OnPointerUp(const eng::ui::PointerEvent& e) {
  if (e.pointerId != eng::Input::kMousePointer || !held_) return;
  held_ = false;
  if (InputController* c = Controller()) c->ReleaseFire();
}

void MouseFireArea::OnDisable() {
  // A hold cut short by disabling is released here so that firing does not continue; clearing
  // held_ makes a later pointer-up do nothing.
  if (!held_) return;
  held_ = false;
  if (InputController* c = Controller()) c->ReleaseFire();
}

}  // namespace sb
