#pragma once
// Scatters the children's angles once, so repeated rocks and gears do not look stamped.
#include "engine/core/Object.h"

namespace sb {

class RandomChildRotation : public eng::Behaviour {
 public:
  void Awake() override;
};

}  // namespace sb
