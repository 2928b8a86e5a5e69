/*
 * Sweeps away the container's children and starts the drawing order over.
 */
#include "game/arena/DecalManager.h"

#include "engine/core/Scene.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DecalManager)

void DecalManager::ClearDecals() {
  auto& children = transform()->children();
  // Counting down keeps the remaining indexes valid if a destroyed child leaves the list.
  for (size_t i = children.size(); i-- > 0;) scene()->Destroy(children[i]->object());
  decalOrder = kFirstOrder;
}

}  // namespace sb
