/*
 * Launches a rocket that carries its own acceleration and then starts the reload. The dummy rocket
 * on the launcher follows that cycle: StartReload hides it and Reload brings it back.
 */
#include "game/weapons/Rocket.h"

#include <cmath>

#include "game/shared/Singleton.h"
#include "game/weapons/BulletAcceleration.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void Rocket::Fields(eng::FieldVisitor& v) {
  SingleShotGunReload::Fields(v);
  v("_bullet", _bullet);
  v("fakeBullet", fakeBullet);
}

int Rocket::rocketAcceleration() const {
  // The fraction is dropped, so 12.9 counts as 12.
  return static_cast<int>(std::trunc(ParameterValue(WeaponParameterType::RocketAcceleration)));
}

void Rocket::ShootProjectile() {
  gun::Recoil(*this, true);
  gun::Shake(_impulseSource.get());
  // The parameter is in thousandths above 1: 50 gives 1.05, and 0 gives 1. A template without
  // BulletAcceleration flies unchanged.
  if (eng::Object* r = gun::MakeProjectile(*this, _bullet.get(), point.get(), bulletSpeed))
    if (auto* a = r->GetComponent<BulletAcceleration>())
      a->acceleration = static_cast<float>(rocketAcceleration()) / 1000.f + 1.f;
  gun::MakeMuzzleFire(*this, muzzleFire.get(), point.get(), false);
  // The round is spent before StartReload, so the reload sees the count that is left.
  SetCurrentAmmo(CurrentAmmo() - 1);
  StartReload();
}

void Rocket::StartReload() {
  // The rocket on the rail has left, whether or not another one follows.
  gun::Show(fakeBullet.get(), false);
  SingleShotGunReload::StartReload();
}

void Rocket::Reload() {
  // The base reloads first, and only then does the launcher show a rocket again.
  SingleShotGunReload::Reload();
  gun::Show(fakeBullet.get(), true);
}

}  // namespace sb

using sb::Rocket;
SB_COMPONENT(Rocket)
