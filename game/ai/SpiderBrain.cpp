#include "game/ai/SpiderBrain.h"

namespace sb {

SB_COMPONENT(SpiderBrain)

}  // namespace sb
