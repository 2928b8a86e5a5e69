/*
 * Use only arms a burst; FixedUpdate then fires its shots one at a time, at least burstDelay
 * apart, without looking at the trigger again. The two share burstShoot, burstBullet and
 * nextTimeBurst, while nextShootTime holds back the next burst. Each shot costs one round and
 * brings recoil, camera shake and muzzle fire with it.
 */
#include "game/weapons/BurstGun.h"

#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void BurstGun::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("projectile", projectile);
  v("muzzleFire", muzzleFire);
  v("magLight", magLight);
  v("laserPointer", laserPointer);
  v("emptyClickSound", emptyClickSound);
  v("bulletSpeed", bulletSpeed);
  v("burstDelay", burstDelay);
  v("burstCount", burstCount);
}

void BurstGun::Awake() {
  Weapon::Awake();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  _baseOffset = holdOffset;
  // A gun that nobody holds starts with its laser off; Equip turns it on.
  if (!equipped) gun::Show(laserPointer.get(), false);
}

void BurstGun::FixedUpdate() {
  Weapon::FixedUpdate();
  // A started burst goes on in the hand or on the floor alike.
  if (!burstShoot) return;
  float now = eng::Time::time();
  if (now > nextTimeBurst && CurrentAmmo() > 0 && burstBullet > 0) {
    --burstBullet;
    ShootProjectile();
    nextTimeBurst = now + burstDelay;
    if (burstBullet == 0) {
      burstShoot = false;
      // The rest counts from the last shot, not from the press: at a rate of 2 a new burst can
      // start after 0.5 seconds.
      nextShootTime = now + 1 / shootingRate();
    }
  }
}

void BurstGun::Update() {
  Weapon::Update();
  gun::DarkenWhenEmpty(*this, _disabled, {laserPointer.get(), magLight.get()});
}

void BurstGun::Equip(WeaponManager* wm) {
  Weapon::Equip(wm);
  // Once _disabled is set, picking the gun up does not light it again.
  if (_disabled) return;
  gun::Show(laserPointer.get(), true);
  gun::Show(magLight.get(), true);
}

void BurstGun::UnEquip() {
  gun::Show(laserPointer.get(), false);
  gun::Show(magLight.get(), false);
  Weapon::UnEquip();
}

void BurstGun::Use(bool fire) {
  Weapon::Use(fire);
  if (!fire) return;
  float now = eng::Time::time();
  if (!burstShoot && now > nextShootTime && CurrentAmmo() > 0) {
    burstBullet = burstCount;
    // The test in FixedUpdate is strict, so the first shot falls on a physics step with a later
    // time than this.
    nextTimeBurst = now;
    burstShoot = true;
  } else if (CurrentAmmo() == 0 && emptyClickSound) {
    emptyClickSound->Play();
  }
}

void BurstGun::ShootProjectile() {
  gun::Recoil(*this, true);
  gun::Shake(_impulseSource.get());
  gun::MakeProjectile(*this, projectile.get(), point.get(), bulletSpeed);
  gun::MakeMuzzleFire(*this, muzzleFire.get(), point.get(), false);
  SetCurrentAmmo(CurrentAmmo() - 1);
}

}  // namespace sb

using sb::BurstGun;
SB_COMPONENT(BurstGun)
