#pragma once
// Mines are worked like grenades: armed, thrown after the same short wait, and kept away
// from for a second. A mine is thrown to come down onto the enemy: stuck to a creature it
// rides along and goes off on it, stuck at its feet it goes off as it becomes live.
#include "game/ai/GrenadeHelper.h"

namespace sb {

class MineHelper : public GrenadeHelper {
 protected:
  bool ComesDownOnTarget() const override { return true; }
};

}  // namespace sb
