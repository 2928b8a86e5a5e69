#pragma once
// The charge gun: a press charges for a moment, then a ray pierces everything along the
// barrel, damaging each damageable on it once.
#include "engine/core/Sequence.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/LaserPointer.h"
#include "game/weapons/SingleShotGunReload.h"

namespace sb {

class XGun : public SingleShotGunReload {
 public:
  static constexpr float kChargedWidth = 5;
  static constexpr float kFireDelay = 0.1f;

  eng::LayerMask layerMask;
  eng::Ref<eng::Object> magLight;
  eng::Ref<eng::AudioSource> preSound, shootSound;
  float force = 0;
  float baseSizeLaser = 0;
  eng::Ref<LaserPointer> laserPointerShoot;
  eng::Ref<eng::Object> shotEffect;    // template with a ParticleSystem and a LineRenderer
  eng::Ref<eng::LineRenderer> renderLaser;
  eng::Ref<eng::Object> impactEffect;  // template
  float distanceRange = 300;
  int shoot = 0;  // the running charge-and-fire sequence, or 0

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void SetProperty() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  float shootingRate() const override { return 1; }
  virtual float chargeDuration() const;
  void ShootProjectile() override;

  // Every damageable along the ray once, with an impact effect at every collider.
  void CastRay();

 private:
  eng::Sequence ChargeAndFire();
  void StopSequence();
};

}  // namespace sb
