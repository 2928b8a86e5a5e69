#pragma once
// One shot, then a one-second reload with the gun pulled back to the hand.
#include "engine/render/CameraRig.h"
#include "game/weapons/Weapon.h"

namespace sb {

class SingleShotGunReload : public Weapon {
 public:
  static constexpr const char* kReload = "Reload";

  eng::Ref<eng::Object> projectile;  // template
  eng::Ref<eng::Object> muzzleFire;  // template
  eng::Ref<eng::Object> laserPointer;
  eng::Ref<eng::AudioSource> emptyClickSound;
  eng::Ref<eng::AudioSource> reloadSound;
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  bool _disabled = false;
  bool _loaded = true;
  eng::Vec2 _baseOffset;
  float bulletSpeed = 400;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void Equip(WeaponManager* wm) override;
  void UnEquip() override;
  void Use(bool fire) override;
  // A reload always takes one second, whatever the rate of fire says.
  float shootingRate() const override { return 1; }

  virtual void ShootProjectile();
  virtual void StartReload();
  virtual void Reload();
};

}  // namespace sb
