#pragma once
// The marker over the player's own creature: a gold chevron, a colour no computer
// creature wears, that bobs over the health bar so that a newcomer finds their creature
// in any frame. Shown while the creature is the player's and alive; computer creatures
// carry it hidden.
#include "engine/core/Object.h"

namespace sb {

class SpiderController;

class PlayerMarker : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> sprite;  // the chevron, below this object
  float bobHeight = 1.5f;        // units up and down
  float bobPeriod = 0.9f;        // seconds, in real time (it bobs through slow motion too)

  void Fields(eng::FieldVisitor& v) override {
    v("sprite", sprite);
    v("bobHeight", bobHeight);
    v("bobPeriod", bobPeriod);
  }
  void Awake() override;
  void Update() override;

  bool Showing() const;

 private:
  SpiderController* _spiderController = nullptr;  // found above
  eng::Vec3 rest_;                                // the chevron's own place
  bool restTaken_ = false;
};

}  // namespace sb
