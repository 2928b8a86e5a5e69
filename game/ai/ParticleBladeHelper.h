#pragma once
// The single energy blade in a computer creature's hand: chase the enemy for a while to
// cut it, back off, now and then lunge with the blade's own action, and now and then
// throw the blade and pull it back with the vacuum.
#include "game/ai/SpiderFightingHelper.h"

namespace sb {

class ParticleBladeHelper : public SpiderFightingHelper {
 public:
  static constexpr float kReachShare = 0.8f;
  static constexpr float kRecallTime = 3;
  static constexpr float kRecallChoiceWait = 3;

  float traceDuration = 5;
  float cooldownTrace = 4;
  float chanceSpecialAttack = 5;
  float chanceDropAndVaccum = 5;
  float startTracingTime = 0, nextTimeTracing = 0, stopTracingTime = 0;
  bool isSpecialAttack = false;
  bool isDropingWeaponAndVaccum = false;
  int corouDropWeapon = 0;  // 0: none running

  void Fields(eng::FieldVisitor& v) override;
  void FixedUpdate() override;
  void StartFighting() override;
  void SetAIDifficult(int level) override;

  // A draw per physics step that comes true `percentPerSecond` times in 100 seconds.
  static bool ChancePerSecond(float percentPerSecond);

 protected:
  virtual eng::Sequence SpecialAttack();
  eng::Sequence DropAndRecall();
  // Whether the brain keeps its weapon choice while the blade is recalled.
  virtual bool HoldsChoiceWhileRecalling() const { return true; }
  float specialChancePerLevel_ = 15, specialChanceBase_ = 5;
};

}  // namespace sb
