/*
 * Registers MineHelper as a component; its throwing comes from GrenadeHelper.
 */
#include "game/ai/MineHelper.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(MineHelper)

}  // namespace sb
