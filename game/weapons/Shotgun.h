#pragma once
// A reloading gun whose shot is a cone of pellets: particles that damage what they strike.
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/weapons/SingleShotGunReload.h"

namespace sb {

class Shotgun : public SingleShotGunReload {
 public:
  std::vector<eng::Ref<eng::AudioSource>> shotSounds;
  eng::Ref<eng::ParticleSystem> muzzleParticles;
  eng::Ref<eng::ParticleSystem> shotParticles;  // carries a DamageOnParticle

  void Fields(eng::FieldVisitor& v) override;
  void SetProperty() override;
  void ShootProjectile() override;
};

}  // namespace sb
