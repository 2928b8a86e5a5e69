/*
 * Sends a projectile and a flash from each of two muzzles but applies recoil, shake and ammunition
 * cost once, so 10 rounds make 20 projectiles.
 */
#include "game/weapons/TwoMuzzleGun.h"

#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void TwoMuzzleGun::ShootProjectile() {
  gun::Recoil(*this, true);
  gun::Shake(_impulseSource.get());
  for (eng::Object* muzzle : {point.get(), secondPoint.get()}) {
    gun::MakeProjectile(*this, projectile.get(), muzzle, bulletSpeed);
    gun::MakeMuzzleFire(*this, muzzleFire.get(), muzzle, true);
  }
  SetCurrentAmmo(CurrentAmmo() - 1);
}

}  // namespace sb

using sb::TwoMuzzleGun;
SB_COMPONENT(TwoMuzzleGun)
