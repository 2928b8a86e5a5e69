#pragma once
// Grenades are armed, thrown at the enemy, and then fled from: a quarter of a second
// after the attack begins the trigger arms it, a quarter to half a second later it is
// thrown, and for a second after that the creature keeps its distance from it before the
// brain, now unarmed, takes over again.
#include "game/ai/SpiderFightingHelper.h"

namespace sb {

class GrenadeHelper : public SpiderFightingHelper {
 public:
  static constexpr float kArmDelay = 0.25f;
  static constexpr float kThrowAfterLeast = 0.25f, kThrowAfterMost = 0.5f;
  static constexpr float kRunTime = 1;
  static constexpr float kRunDistance = 200;

  void DoAttack() override;

  // Enemy motion carried into the aim, in seconds of flight at most.
  static constexpr float kMaxLead = 0.6f;

  struct Throw {
    eng::Vec2 direction{0, 1};
    float flightTime = 0;  // seconds until it passes the target
    float miss = 1e30f;    // above or below the target as it passes it
  };
  // The throw at `to`: it adds `impulseSpeed` along the direction to the weapon's own
  // `velocity`, and a speed above `maxSpeed` is taken halfway down to it at once; `gravity`
  // points down (units/s²). Of the throws passing within a few units of it, the quickest;
  // else the one passing nearest. With `comeDown` only a throw coming down through the
  // target's height counts.
  static Throw AimThrow(eng::Vec2 from, eng::Vec2 to, eng::Vec2 velocity, float impulseSpeed, float maxSpeed,
                        float gravity, bool comeDown = false);

 protected:
  // Whether the throw must come down onto the enemy rather than meet it on the way up.
  virtual bool ComesDownOnTarget() const { return false; }

 private:
  eng::Sequence ThrowSequence();
  // Turns the hand to throw the held weapon onto the enemy, leading a moving one; nothing
  // when there is nobody to aim at.
  void AimAtEnemy();
};

}  // namespace sb
