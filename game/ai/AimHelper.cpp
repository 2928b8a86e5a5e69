#include "game/ai/AimHelper.h"

namespace sb {

SB_COMPONENT(AimHelper)

}  // namespace sb
