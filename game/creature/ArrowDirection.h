#pragma once
// The arrow under the player's creature that points where the stick points.
#include "engine/core/Object.h"

namespace sb {

class SpiderController;

class ArrowDirection : public eng::Behaviour {
 public:
  SpiderController* _spiderController = nullptr;  // found above
  eng::Ref<eng::Object> arrow;

  void Fields(eng::FieldVisitor& v) override { v("arrow", arrow); }
  void Awake() override;
  void Update() override;
};

}  // namespace sb
