#pragma once
// A pistol: one shot per press, no faster than its rate of fire.
#include "engine/render/CameraRig.h"
#include "game/weapons/Weapon.h"

namespace sb {

class SingleShotGun : public Weapon {
 public:
  eng::Ref<eng::Object> projectile;  // template
  eng::Ref<eng::Object> muzzleFire;  // template
  eng::Ref<eng::Object> laserPointer;
  eng::Ref<eng::AudioSource> emptyClickSound;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  bool _disabled = false;
  eng::Vec2 _baseOffset;
  float bulletSpeed = 400;
  float _nextShootTime = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  void Use(bool fire) override;
  virtual void ShootProjectile();
};

}  // namespace sb
