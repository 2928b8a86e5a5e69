#pragma once
// Keeps a second box collider (on another layer, say the one legs stand on) glued to a
// first one: shape at start, pose every physics step.
#include "engine/physics/Collider2D.h"

namespace sb {

class MatchBoxCollider : public eng::Behaviour {
 public:
  eng::Ref<eng::BoxCollider2D> original;
  eng::Ref<eng::BoxCollider2D> target;

  void Fields(eng::FieldVisitor& v) override {
    v("original", original);
    v("target", target);
  }
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace sb
