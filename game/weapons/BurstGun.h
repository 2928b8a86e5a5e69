#pragma once
// Three-shot bursts: a press starts a burst that completes on its own, then the gun
// rests for 1 / rate of fire.
#include "engine/render/CameraRig.h"
#include "game/weapons/Weapon.h"

namespace sb {

class BurstGun : public Weapon {
 public:
  eng::Ref<eng::Object> projectile;  // template
  eng::Ref<eng::Object> muzzleFire;  // template
  eng::Ref<eng::Object> magLight;
  eng::Ref<eng::Object> laserPointer;
  eng::Ref<eng::AudioSource> emptyClickSound;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  bool _disabled = false;
  eng::Vec2 _baseOffset;
  float bulletSpeed = 400;
  float burstDelay = 0.1f;
  float nextShootTime = 0;
  bool burstShoot = false;
  float nextTimeBurst = 0;
  int burstCount = 3;
  int burstBullet = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  void Use(bool fire) override;
  void ShootProjectile();
};

}  // namespace sb
