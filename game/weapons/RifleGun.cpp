/*
 * Fires repeatedly while the trigger is held. Use only sets _firing; FixedUpdate decides when a
 * shot is due and calls ShootProjectile, which spends one round. The laser pointer follows the
 * holder: hidden on a loose gun, shown on Equip unless _disabled is set.
 */
#include "game/weapons/RifleGun.h"

#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void RifleGun::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("projectile", projectile);
  v("muzzleFire", muzzleFire);
  v("laserPointer", laserPointer);
  v("emptyClickSound", emptyClickSound);
  v("bulletSpeed", bulletSpeed);
}

void RifleGun::Awake() {
  Weapon::Awake();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  if (!equipped) gun::Show(laserPointer.get(), false);
}

void RifleGun::Start() {
  if (!equipped) gun::Show(laserPointer.get(), false);
}

void RifleGun::FixedUpdate() {
  Weapon::FixedUpdate();
  if (!_firing) return;
  float now = eng::Time::time();
  // _nextShotTime outlives a release, so quick tapping cannot beat the rate of fire.
  if (now > _nextShotTime && CurrentAmmo() != 0) {
    ShootProjectile();
    // Counted from the actual shot, so time lost between steps is not made up. At 10 shots a
    // second the next one leaves on the first step more than 0.1 s later.
    _nextShotTime = now + 1 / shootingRate();
  }
}

void RifleGun::Update() {
  Weapon::Update();
  gun::DarkenWhenEmpty(*this, _disabled, {laserPointer.get()});
}

void RifleGun::Equip(WeaponManager* wm) {
  Weapon::Equip(wm);
  if (!_disabled) gun::Show(laserPointer.get(), true);
}

void RifleGun::UnEquip() {
  gun::Show(laserPointer.get(), false);
  // FixedUpdate does not ask whether the gun is held, so a gun let go with the trigger down would
  // fire on without this.
  _firing = false;
  Weapon::UnEquip();
}

void RifleGun::Use(bool fire) {
  Weapon::Use(fire);
  if (fire) {
    // Set even when empty: if ammo returns while the trigger is held, firing resumes without a new
    // press. The click sounds once per call.
    _firing = true;
    if (CurrentAmmo() == 0 && emptyClickSound) emptyClickSound->Play();
  } else {
    _firing = false;
  }
}

// An override changes the shot but not its timing, which FixedUpdate keeps; it must spend the ammo
// itself.
void RifleGun::ShootProjectile() {
  // A rifle sits against the shoulder: its holder feels the kick once.
  gun::Recoil(*this, false);
  gun::Shake(_impulseSource.get());
  gun::MakeProjectile(*this, projectile.get(), point.get(), bulletSpeed);
  gun::MakeMuzzleFire(*this, muzzleFire.get(), point.get(), true);
  SetCurrentAmmo(CurrentAmmo() - 1);
}

}  // namespace sb

using sb::RifleGun;
SB_COMPONENT(RifleGun)
