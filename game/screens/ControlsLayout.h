#pragma once
// The match's control widgets on a canvas: the floating movement stick over the left
// part of the screen, the jump, fire and pick-up buttons at the bottom right, the mouse's
// fire area between them, the tween groups that bring them on and take them off, and the
// input controller and desktop controls that drive them. They start hidden: control is
// off until a creature is handed over.
#include <vector>

#include "engine/core/Object.h"
#include "game/weapons/RuntimeSubscription.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "game/control/JoystickMove.h"
#include "game/shared/Singleton.h"

namespace sb {

class InputController;

// Whether the stick and the buttons are seen: while a finger or the mouse steers with
// them (a press on the stick's area or a button), or always when the settings ask for
// it. Keys and a pad put them away again; those players read the keys on the HUD. They
// take touches while unseen, so a finger finds them where they would be.
class OnScreenControls : public Singleton<OnScreenControls> {
 public:
  static constexpr float kFadeSeconds = 0.15f;

  eng::Ref<eng::ui::AlphaGroup> look;
  eng::Ref<JoystickMove> stick;
  std::vector<eng::Ref<eng::ui::Button>> buttons;
  std::vector<eng::Ref<eng::Object>> keyCaps;  // shown with the controls, unless touch steers
  bool touchInUse = false;
  bool always = false;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  bool Shown() const { return always || touchInUse; }

 private:
  RuntimeSubscription settingLink_;
  bool capsShown_ = true;
};

struct ControlsLayout {
  static constexpr float kStickRadius = 70;       // canvas units
  static constexpr float kStickAreaShare = 0.45f;  // of the screen's width, from the left
  static constexpr int kShowGroup = 1, kHideGroup = 2;

  // Builds everything under `canvasRoot` (an object with a Canvas) and returns the
  // controller (the scene's instance unless one existed before).
  static InputController* Build(eng::Object* canvasRoot);
};

}  // namespace sb
