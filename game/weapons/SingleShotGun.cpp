/*
 * Fires one projectile per press and paces the shots by a clock. A press reaches Use, which lets
 * the base act first and calls ShootProjectile once _nextShootTime has passed and ammunition
 * remains. ShootProjectile spends the round and sets the next allowed time. The laser follows the
 * hand: Equip shows it and UnEquip hides it.
 */
#include "game/weapons/SingleShotGun.h"

#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void SingleShotGun::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("projectile", projectile);
  v("muzzleFire", muzzleFire);
  v("laserPointer", laserPointer);
  v("emptyClickSound", emptyClickSound);
  v("bulletSpeed", bulletSpeed);
}

void SingleShotGun::Awake() {
  Weapon::Awake();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  _baseOffset = holdOffset;
  // A pistol lying on the floor aims at nothing.
  if (!equipped) gun::Show(laserPointer.get(), false);
}

void SingleShotGun::Update() {
  Weapon::Update();
  gun::DarkenWhenEmpty(*this, _disabled, {laserPointer.get()});
}

void SingleShotGun::Equip(WeaponManager* wm) {
  Weapon::Equip(wm);
  if (!_disabled) gun::Show(laserPointer.get(), true);
}

void SingleShotGun::UnEquip() {
  gun::Show(laserPointer.get(), false);
  Weapon::UnEquip();
}

void SingleShotGun::Use(bool fire) {
  // The base may throw an empty gun here; its count is still zero afterwards, so the click below
  // sounds too.
  Weapon::Use(fire);
  if (!fire) return;
  if (eng::Time::time() > _nextShootTime && CurrentAmmo() > 0) ShootProjectile();
  else if (CurrentAmmo() == 0 && emptyClickSound) emptyClickSound->Play();
}

void SingleShotGun::ShootProjectile() {
  gun::Recoil(*this, true);
  gun::Shake(_impulseSource.get());
  gun::MakeProjectile(*this, projectile.get(), point.get(), bulletSpeed);
  gun::MakeMuzzleFire(*this, muzzleFire.get(), point.get(), true);
  SetCurrentAmmo(CurrentAmmo() - 1);
  // At a rate of 4 the next shot must wait 1 / 4 = 0.25 seconds.
  _nextShootTime = eng::Time::time() + 1 / shootingRate();
}

}  // namespace sb

using sb::SingleShotGun;
SB_COMPONENT(SingleShotGun)
