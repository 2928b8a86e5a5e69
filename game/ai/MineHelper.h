#pragma once
// Mines are worked like grenades: armed, thrown, and kept away from for a second. A mine
// has no fuse and is thrown at once, onto the enemy itself: stuck to a creature it rides
// along and goes off on it.
#include "game/ai/GrenadeHelper.h"

namespace sb {

class MineHelper : public GrenadeHelper {};

}  // namespace sb
