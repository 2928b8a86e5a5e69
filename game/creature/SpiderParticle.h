#pragma once
// The creature's buff effects: shield, freeze and heal.
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class SpiderParticle : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> shieldParticle, freezeParticle, healParticle;
  void Fields(eng::FieldVisitor& v) override {
    v("shieldParticle", shieldParticle);
    v("freezeParticle", freezeParticle);
    v("healParticle", healParticle);
  }
  void PlayShield(bool play);
  void PlayFreeze();
  void PlayHeal();
};

}  // namespace sb
