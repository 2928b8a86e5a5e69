#pragma once
// The match's control widgets on a canvas: the floating movement stick over the left
// part of the screen, the jump, fire and pick-up buttons at the bottom right, the mouse's
// fire area between them, the tween groups that bring them on and take them off, and the
// input controller and desktop controls that drive them. They start hidden: control is
// off until a creature is handed over.
#include "engine/core/Object.h"

namespace sb {

class InputController;

struct ControlsLayout {
  static constexpr float kStickRadius = 70;       // canvas units
  static constexpr float kStickAreaShare = 0.45f;  // of the screen's width, from the left
  static constexpr int kShowGroup = 1, kHideGroup = 2;

  // Builds everything under `canvasRoot` (an object with a Canvas) and returns the
  // controller (the scene's instance unless one existed before).
  static InputController* Build(eng::Object* canvasRoot);
};

}  // namespace sb
