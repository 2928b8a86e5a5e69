#pragma once
// Mines are worked like grenades: armed, thrown, and kept away from for a second. A mine
// is thrown straight at the enemy: it sticks to what it meets and waits to be touched.
#include "game/ai/GrenadeHelper.h"

namespace sb {

class MineHelper : public GrenadeHelper {
 protected:
  bool LobsThrow() const override { return false; }
};

}  // namespace sb
