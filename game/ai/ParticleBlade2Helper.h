#pragma once
// The double blade: chased and recalled like the single one, but its special attack is
// a spin of the blade round the creature, and it starts one far more often.
#include "game/ai/ParticleBladeHelper.h"

namespace sb {

class ParticleBlade2Helper : public ParticleBladeHelper {
 public:
  ParticleBlade2Helper() {
    chanceSpecialAttack = 10;
    specialChancePerLevel_ = 30;
    specialChanceBase_ = 20;
  }

 protected:
  eng::Sequence SpecialAttack() override;
  bool HoldsChoiceWhileRecalling() const override { return false; }
};

}  // namespace sb
