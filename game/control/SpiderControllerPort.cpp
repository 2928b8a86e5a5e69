/*
 * Looks up the port already attached for a creature's controller, or attaches one.
 */
#include "game/control/SpiderControllerPort.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(SpiderControllerPort)

SpiderControllerPort* SpiderControllerPort::Of(SpiderController* target) {
  if (!target) return nullptr;
  for (auto* p : target->gameObject()->GetComponents<SpiderControllerPort>())
    if (p->real == target) return p;
  auto* p = target->gameObject()->AddComponent<SpiderControllerPort>();
  // Set at once, since later lookups recognise the port by this reference.
  p->real = target;
  return p;
}

}  // namespace sb
