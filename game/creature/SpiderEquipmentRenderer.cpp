/*
 * Goes through all pieces on each call, so an id that no piece carries leaves the spot bare.
 */
#include "game/creature/SpiderEquipmentRenderer.h"

#include "game/shared/Singleton.h"

namespace sb {

void SpiderEquipmentRenderer::SetEquipment(int id) {
  for (auto& p : pieces)
    if (auto* o = p.piece.get()) o->SetActive(p.id == id);
}

SB_COMPONENT(SpiderEquipmentRenderer)

}  // namespace sb
