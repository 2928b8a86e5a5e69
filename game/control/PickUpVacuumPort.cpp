/*
 * Finds or adds the port that stands for a given vacuum.
 */
#include "game/control/PickUpVacuumPort.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PickUpVacuumPort)

PickUpVacuumPort* PickUpVacuumPort::Of(PickUpVacuum* target) {
  if (!target) return nullptr;
  // Comparing real as well keeps the ports apart when one object holds several vacuums.
  for (auto* p : target->gameObject()->GetComponents<PickUpVacuumPort>())
    if (p->real == target) return p;
  auto* p = target->gameObject()->AddComponent<PickUpVacuumPort>();
  p->real = target;
  return p;
}

}  // namespace sb
