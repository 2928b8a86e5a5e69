#pragma once
// Keeps a second polygon collider glued to a first one: outline at start, pose every
// physics step.
#include "engine/physics/Collider2D.h"

namespace sb {

class MatchPolyCollider : public eng::Behaviour {
 public:
  eng::Ref<eng::PolygonCollider2D> original;
  eng::Ref<eng::PolygonCollider2D> target;

  void Fields(eng::FieldVisitor& v) override {
    v("original", original);
    v("target", target);
  }
  void Start() override;
  void FixedUpdate() override;

  // World position and rotation from one object to another, and the local scale too
  // when `withScale`.
  static void CopyPose(const eng::Transform& from, eng::Transform& to, bool withScale);
};

}  // namespace sb
