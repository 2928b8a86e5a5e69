#include "game/ai/ParticleBlade2Helper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"

namespace sb {

eng::Sequence ParticleBlade2Helper::SpecialAttack() {
  isSpecialAttack = true;
  float hold = eng::Random::Range(2.f, 4.f);
  float angle = 0;
  float side = eng::Random::Range(-1.f, 1.f) < 0 ? -1.f : 1.f;
  // Slow at first, up to 20 degrees a step by the end.
  while (hold > 0) {
    angle += (4 - hold) * side * 5;
    AimWeapon(Vector2Extension::Rotate({0, 1}, angle));
    hold -= eng::Time::fixedDeltaTime();
    co_await eng::WaitForFixedUpdate{};
  }
  isSpecialAttack = false;
}

SB_COMPONENT(ParticleBlade2Helper)

}  // namespace sb
