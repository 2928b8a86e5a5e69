#pragma once
// Fires a continuous beam for a set time: everything it touches is damaged and stunned
// in every physics step. One round is one beam; a second of cooling follows each.
#include "engine/audio/AudioSource.h"
#include "engine/render/CameraRig.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/Weapon.h"

namespace sb {

class LaserCannon : public Weapon {
 public:
  static constexpr float kReach = 2000;
  static constexpr float kMissLength = 1000;

  float beamPower = 0;
  float beamWidth = 1;
  eng::Ref<eng::LineRenderer> laserLine;
  eng::LayerMask laserColliderLayers;
  eng::Ref<eng::ParticleSystem> originParticles, impactParticles;
  eng::Ref<eng::Object> lights;
  eng::Ref<eng::Object> laserPointers;
  eng::Ref<eng::AudioSource> killSound, readySound, emptySound, beamSound, beamEnd, struggleSound;
  float _beamActiveTill = 0, _beamCooldownTill = 0;
  float _mass = 1, _angularDrag = 0;
  eng::Vec2 _beamEnd;
  bool _disabled = false;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void Use(bool fire) override;
  void UnEquip() override;

  float lazerDuration() const { return ParameterValue(WeaponParameterType::LaserTime); }
  float shootingRate() const override { return 1; }
  bool BeamShown() const;

 private:
  void FireBeam();
  void StopBeam();
  eng::Vec2 Muzzle() const;
};

}  // namespace sb
