#include "game/ai/GrenadeHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void GrenadeHelper::DoAttack() {
  if (isAttacking) return;
  StartCoroutine(ThrowSequence());
}

eng::Sequence GrenadeHelper::ThrowSequence() {
  isAttacking = true;
  eng::Ref<Weapon> thrown = GetCurrentWeapon();
  co_await eng::WaitForSeconds{kArmDelay};
  // The trigger arms it; it stays pressed, the throw takes the weapon out of the hand.
  Fire(true);
  co_await eng::WaitForSeconds{eng::Random::Range(0.25f, 0.5f)};
  OnEquip(true);
  float run = kRunTime;
  while (run > 0 && thrown) {
    if (_moveHelper) _moveHelper->MoveToTarget(thrown->GetPosition(), kRunDistance);
    run -= eng::Time::fixedDeltaTime();
    co_await eng::WaitForFixedUpdate{};
  }
  isAttacking = false;
}

SB_COMPONENT(GrenadeHelper)

}  // namespace sb
