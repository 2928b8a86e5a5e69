#pragma once
// Mines are worked like grenades: armed, thrown, and kept away from for a second.
#include "game/ai/GrenadeHelper.h"

namespace sb {

class MineHelper : public GrenadeHelper {};

}  // namespace sb
