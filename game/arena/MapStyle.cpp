/*
 * Holds just the SB_ASSET line for MapStyle, whose fields live in the header.
 */
#include "game/arena/MapStyle.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_ASSET(MapStyle)

}  // namespace sb
