#pragma once
// The double blade: a blade from each end of the hilt. Held fire spins it, the sense
// alternating with each new press; there is no charge and no lunge.
#include "game/weapons/ParticleBlade.h"

namespace sb {

class ParticleBlade2Direction : public ParticleBlade {
 public:
  static constexpr float kSpinStep = 25;  // degrees per physics step, up to 1.2 times

  eng::Ref<ParticleField> particleField2;
  eng::Ref<eng::ParticleSystem> struggleParticles2;
  eng::Ref<eng::Object> laserOrigin2;
  eng::Ref<eng::AudioSource> struggleSound2;
  float _defaultStruggleVolume2 = 1, _defaultStruggleEmission2 = 0;
  eng::Vec2 _currentSize1, _currentSize2;
  bool IsUsing = false;
  int rotateDirection = 1;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void Use(bool fire) override;

  void TryResizeSaber1(eng::Vec2 newSize) { TryResize(Side1(), newSize); }
  void TryResizeSaber2(eng::Vec2 newSize) { TryResize(Side2(), newSize); }

 protected:
  std::vector<ParticleField*> AllFields() override;
  Side Side1();
  Side Side2();
};

}  // namespace sb
