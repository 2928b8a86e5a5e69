#pragma once
// Keeps this object at its target's local position (a sprite that rides a moving bone).
#include "engine/core/Object.h"

namespace sb {

class FollowLocalPositionOfTarget : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> target;
  void Fields(eng::FieldVisitor& v) override { v("target", target); }
  void Update() override {
    if (auto* t = target.get()) transform()->SetLocalPosition(t->transform.localPosition());
  }
};

}  // namespace sb
