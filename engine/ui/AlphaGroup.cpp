/*
 * Registers AlphaGroup with the type registry through the ENG_COMPONENT macro.
 */
#include "engine/ui/AlphaGroup.h"

#include "engine/core/TypeRegistry.h"

namespace eng::ui {
ENG_COMPONENT(AlphaGroup)
}  // namespace eng::ui
