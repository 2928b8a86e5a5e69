#pragma once
// Grenades are armed, thrown at the enemy, and then fled from: after the throw the
// creature keeps its distance from its own grenade for a second before the brain, now
// unarmed, takes over again. A grenade is held armed until its fuse is about to run out
// over its flight, so that it goes off where it comes down.
#include "game/ai/SpiderFightingHelper.h"

namespace sb {

class GrenadeHelper : public SpiderFightingHelper {
 public:
  static constexpr float kArmDelay = 0.25f;
  static constexpr float kRunTime = 1;
  static constexpr float kRunDistance = 200;

  void DoAttack() override;

  // The soonest time before its blast at which an armed grenade leaves the hand, over the
  // flight: it comes down and goes off before the enemy has walked out of reach.
  static constexpr float kSettleTime = 0.35f;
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
  // Turns the hand to throw the held weapon onto the enemy, leading a moving one; returns
  // the flight time, or a negative number when there is nothing to aim at.
  float AimAtEnemy();
};

}  // namespace sb
