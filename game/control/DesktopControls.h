#pragma once
// Keys and a gamepad on the controls a finger uses: the mapped direction holds the
// movement stick, and the mapped jump, fire and pick-up actions press and release the
// same operations the on-screen buttons do, so control being off stops them alike.
// The settings action is announced for the screen that opens the settings.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace sb {

class InputController;

class DesktopControls : public eng::Behaviour {
 public:
  // The mapping's action names (content/input/controls.txt).
  static constexpr const char* kMoveX = "MoveX";
  static constexpr const char* kMoveY = "MoveY";
  static constexpr const char* kJump = "Jump";
  static constexpr const char* kFire = "Fire";
  static constexpr const char* kPickUp = "PickUp";
  static constexpr const char* kSettings = "Pause";  // opens the settings
  // The match screens' main button, and their way out (a revival declined).
  static constexpr const char* kConfirm = "Confirm";
  static constexpr const char* kBack = "Back";

  eng::Ref<InputController> inputController;  // empty: the scene's instance
  eng::Event<> OnSettings;

  void Fields(eng::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

 private:
  InputController* Controller() const;
  void ReleaseHeld();

  // Jump, fire, pick-up: held last frame by a key, a button or a trigger.
  std::array<bool, 3> held_{};
};

}  // namespace sb
