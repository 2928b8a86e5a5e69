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

  // The direction of a throw that comes down on `to` in a high arc: the throw adds
  // `impulseSpeed` along the direction to the weapon's own `velocity`, and a speed above
  // `maxSpeed` is taken halfway down to it at once; `gravity` points down (units/s²).
  // Among steep directions the one landing nearest `to`.
  static eng::Vec2 LobDirection(eng::Vec2 from, eng::Vec2 to, eng::Vec2 velocity, float impulseSpeed, float maxSpeed,
                                float gravity);

 private:
  eng::Sequence ThrowSequence();
  // Turns the hand to lob the held weapon onto the enemy.
  void AimLob();

 protected:
  // Whether the throw goes up in a high arc rather than straight at the enemy.
  virtual bool LobsThrow() const { return true; }
};

}  // namespace sb
