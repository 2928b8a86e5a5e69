/*
 * Supplies one port per weapon manager, reusing it on later calls.
 */
#include "game/control/WeaponManagerPort.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(WeaponManagerPort)

WeaponManagerPort* WeaponManagerPort::Of(WeaponManager* target) {
  // A creature without a weapon manager arrives here as null and gets no port.
  if (!target) return nullptr;
  for (auto* p : target->gameObject()->GetComponents<WeaponManagerPort>())
    if (p->real == target) return p;
  auto* p = target->gameObject()->AddComponent<WeaponManagerPort>();
  p->real = target;
  return p;
}

}  // namespace sb
