#pragma once
// Grenades are armed, thrown at the enemy, and then fled from: after the throw the
// creature keeps its distance from its own grenade for a second before the brain, now
// unarmed, takes over again.
#include "game/ai/SpiderFightingHelper.h"

namespace sb {

class GrenadeHelper : public SpiderFightingHelper {
 public:
  static constexpr float kArmDelay = 0.25f;
  static constexpr float kRunTime = 1;
  static constexpr float kRunDistance = 200;

  void DoAttack() override;

 private:
  eng::Sequence ThrowSequence();
};

}  // namespace sb
