#pragma once
// Keys and a gamepad on the controls a finger uses: the mapped direction holds the
// movement stick, and the mapped jump, fire and pick-up actions press and release the
// same operations the on-screen buttons do, so control being off stops them alike.
// The settings action is announced for the screen that opens the settings.
// A mouse moving in the window aims the held weapon at its pointer; once the pointer has
// rested a moment the creature aims by itself again (or never, with the setting to keep
// to the pointer). Keys and a gamepad leave the aiming to the creature.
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

  // Seconds the pointer may rest before the creature aims by itself again.
  static constexpr float kPointerRest = 1.5f;

  eng::Ref<InputController> inputController;  // empty: the scene's instance
  eng::Event<> OnSettings;

  void Fields(eng::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

 private:
  InputController* Controller() const;
  void ReleaseHeld();
  void AimWithPointer(InputController& c);

  // Jump, fire, pick-up: held last frame by a key, a button or a trigger.
  std::array<bool, 3> held_{};
  // The mouse pointer as last seen, and when it last moved (real time).
  bool pointerSeen_ = false;
  eng::Vec2 pointer_;
  float pointerMovedAt_ = -1e9f;
};

}  // namespace sb
