/*
 * Fires by playing particle systems and makes no projectile objects. The pellets' damage is
 * therefore stored on the particles beforehand by SetProperty, and ShootProjectile only plays the
 * effects, spends a round and starts the reload.
 */
#include "game/weapons/Shotgun.h"

#include "engine/core/Random.h"
#include "game/shared/Singleton.h"
#include "game/weapons/DamageOnParticle.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void Shotgun::Fields(eng::FieldVisitor& v) {
  SingleShotGunReload::Fields(v);
  v("shotSounds", shotSounds);
  v("muzzleParticles", muzzleParticles);
  v("shotParticles", shotParticles);
}

void Shotgun::SetProperty() {
  // The base runs first, so that damage() is read after its properties are applied.
  SingleShotGunReload::SetProperty();
  // Levels are applied before anyone holds the gun, so pellets carry no outfit bonus.
  if (shotParticles)
    if (auto* d = shotParticles->GetComponent<DamageOnParticle>()) d->damage = static_cast<float>(damage());
}

void Shotgun::ShootProjectile() {
  // An empty list leaves no index to draw, so the shot is then silent here; a null entry is
  // skipped too.
  if (!shotSounds.empty()) {
    auto& s = shotSounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(shotSounds.size())))];
    if (s) s->Play();
  }
  if (muzzleParticles) muzzleParticles->Play();
  if (shotParticles) shotParticles->Play();
  gun::Shake(_impulseSource.get());
  gun::Recoil(*this, true);
  SetCurrentAmmo(CurrentAmmo() - 1);
  StartReload();
}

}  // namespace sb

using sb::Shotgun;
SB_COMPONENT(Shotgun)
