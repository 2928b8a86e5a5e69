#pragma once
// Points a creature's held weapon at its opponent. For now it only keeps the accuracy the
// match gives it; the aiming itself comes with the fighting AI.
#include "engine/core/Object.h"
#include "game/shared/Singleton.h"

namespace sb {

class AimHelper : public eng::Behaviour {
 public:
  int accurate = 0;  // the level handed over, turned into an accuracy by the aimer

  void Fields(eng::FieldVisitor& v) override { v("accurate", accurate); }
  void SetAccurate(int level) { accurate = level; }
};

}  // namespace sb
