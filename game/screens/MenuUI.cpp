#include "game/screens/MenuUI.h"

namespace sb {

SB_COMPONENT(MenuUI)

}  // namespace sb
