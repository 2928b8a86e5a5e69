#pragma once
// Keeps an object on another's position (a weather effect riding with the camera).
#include "engine/core/Object.h"

namespace sb {

class FollowTransform : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> transformToFollow;
  bool update = true;

  void Fields(eng::FieldVisitor& v) override {
    v("transformToFollow", transformToFollow);
    v("update", update);
  }
  void Start() override { Follow(); }
  void LateUpdate() override {
    if (update) Follow();
  }

 private:
  void Follow();
};

}  // namespace sb
