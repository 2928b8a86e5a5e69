#pragma once
// Automatic fire: shots leave while the trigger is held, at the rate of fire, counted in
// physics steps.
#include "engine/render/CameraRig.h"
#include "game/weapons/Weapon.h"

namespace sb {

class RifleGun : public Weapon {
 public:
  eng::Ref<eng::Object> projectile;  // template
  eng::Ref<eng::Object> muzzleFire;  // template
  eng::Ref<eng::Object> laserPointer;
  eng::Ref<eng::AudioSource> emptyClickSound;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  float _nextShotTime = 0;
  bool _firing = false;
  bool _disabled = false;
  float bulletSpeed = 200;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  void Use(bool fire) override;
  virtual void ShootProjectile();
};

}  // namespace sb
