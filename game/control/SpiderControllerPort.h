#pragma once
// Puts the creature (SpiderController) behind the seam the input controller steers through
// (IControlledSpider). It sits on the same object and forwards every call.
#include "game/creature/SpiderController.h"
#include "game/control/ControlSeams.h"

namespace sb {

class SpiderControllerPort : public eng::Behaviour, public IControlledSpider {
 public:
  eng::Ref<SpiderController> real;

  // The port of `target`, made on first use; nullptr for none.
  static SpiderControllerPort* Of(SpiderController* target);

  void OnMove(eng::Vec2 value) override {
    if (auto* r = real.get()) r->OnMove(value);
  }
  void OnJump(bool isPress) override {
    if (auto* r = real.get()) r->OnJump(isPress);
  }
};

}  // namespace sb
