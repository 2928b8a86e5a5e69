/*
 * Fires one projectile, then refuses further shots until a delayed reload has run. ShootProjectile
 * spends the round and calls StartReload, which clears _loaded, hides the laser, zeroes holdOffset
 * and schedules Reload. Reload sets _loaded again and puts holdOffset back from _baseOffset, so
 * Awake must save it before the first shot.
 */
#include "game/weapons/SingleShotGunReload.h"

#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void SingleShotGunReload::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("projectile", projectile);
  v("muzzleFire", muzzleFire);
  v("laserPointer", laserPointer);
  v("emptyClickSound", emptyClickSound);
  v("reloadSound", reloadSound);
  v("bulletSpeed", bulletSpeed);
}

void SingleShotGunReload::Awake() {
  Weapon::Awake();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  _baseOffset = holdOffset;
  if (!equipped) gun::Show(laserPointer.get(), false);
}

void SingleShotGunReload::Update() {
  Weapon::Update();
  gun::DarkenWhenEmpty(*this, _disabled, {laserPointer.get()});
}

void SingleShotGunReload::Equip(WeaponManager* wm) {
  Weapon::Equip(wm);
  // A gun taken up in the middle of a reload stays dark; Reload lights the laser when it finishes.
  if (!_disabled && _loaded) gun::Show(laserPointer.get(), true);
}

void SingleShotGunReload::UnEquip() {
  gun::Show(laserPointer.get(), false);
  Weapon::UnEquip();
}

void SingleShotGunReload::Use(bool fire) {
  Weapon::Use(fire);
  if (!fire) return;
  if (_loaded && CurrentAmmo() > 0) ShootProjectile();
  else if (CurrentAmmo() == 0 && emptyClickSound) emptyClickSound->Play();
}

void SingleShotGunReload::ShootProjectile() {
  gun::Recoil(*this, true);
  gun::Shake(_impulseSource.get());
  gun::MakeProjectile(*this, projectile.get(), point.get(), bulletSpeed);
  gun::MakeMuzzleFire(*this, muzzleFire.get(), point.get(), false);
  SetCurrentAmmo(CurrentAmmo() - 1);
  StartReload();
}

void SingleShotGunReload::StartReload() {
  // The last round leaves the gun loaded and empty: the next press throws it away.
  if (CurrentAmmo() == 0) return;
  _loaded = false;
  gun::Show(laserPointer.get(), false);
  if (reloadSound) reloadSound->Play();
  holdOffset = {0, 0};
  // With the rate of 1 this class returns, the wait is 1 / 1 = 1 second.
  Invoke(kReload, 1 / shootingRate(), [this] { Reload(); });
}

void SingleShotGunReload::Reload() {
  _loaded = true;
  // The gun may have left the hand during the wait, so being held is tested again now.
  if (equipped && !_disabled) gun::Show(laserPointer.get(), true);
  holdOffset = _baseOffset;
}

}  // namespace sb

using sb::SingleShotGunReload;
SB_COMPONENT(SingleShotGunReload)
