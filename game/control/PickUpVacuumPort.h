#pragma once
// Puts the creature's pickup vacuum (PickUpVacuum) behind the seam the input controller steers through
// (IControlledVacuum). It sits on the same object and forwards every call.
#include "game/weapons/PickUpVacuum.h"
#include "game/control/ControlSeams.h"

namespace sb {

class PickUpVacuumPort : public eng::Behaviour, public IControlledVacuum {
 public:
  eng::Ref<PickUpVacuum> real;

  // The port of `target`, made on first use; nullptr for none.
  static PickUpVacuumPort* Of(PickUpVacuum* target);

  void OnEquip(bool isPress) override {
    if (auto* r = real.get()) r->OnEquip(isPress);
  }
};

}  // namespace sb
