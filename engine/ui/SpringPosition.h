#pragma once
// Eases an object towards a target position and stops there (a pager flipping pages).
// Runs on real time.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {

class SpringPosition : public Component {
 public:
  Vec3 target;
  float strength = 10;     // per second
  bool worldSpace = false;  // target in world space; else the local position
  Event<> onFinished;

  void Fields(FieldVisitor& v) override;
  void Update() override;
  // Adds one if missing, sets the target and switches it on.
  static SpringPosition* Begin(Object* o, Vec3 target, float strength);
};

}  // namespace eng::ui
