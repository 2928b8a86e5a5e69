/*
 * Use merely records the trigger; Update spends the fuel and starts or stops flame and sound to
 * match. The harm is done by the DamageOnParticle on the flame, which receives this weapon's
 * damage in SetParameter. The same call passes the flame range on to the FlameCustomize.
 */
#include "game/weapons/FlameGun.h"

#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/DamageOnParticle.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void FlameGun::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("laserPointer", laserPointer);
  v("shoot", shoot);
  v("magLight", magLight);
  v("shootSound", shootSound);
}

void FlameGun::Awake() {
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  if (shoot) _flameCustomize = shoot->GetComponent<FlameCustomize>();
  Weapon::Awake();
}

float FlameGun::flameRange() const { return ParameterValue(WeaponParameterType::FlameRange); }

void FlameGun::SetParameter(std::optional<std::vector<WeaponParameterData>> parameterDatas) {
  Weapon::SetParameter(std::move(parameterDatas));
  // Looked up here too, in case parameters arrive before Awake has found it.
  if (!_flameCustomize && shoot) _flameCustomize = shoot->GetComponent<FlameCustomize>();
  if (_flameCustomize) _flameCustomize->SetRange(flameRange());
  gun::Show(laserPointer.get(), false);
  // Taken before anyone holds the gun: the flame carries no outfit bonus.
  if (shoot)
    if (auto* d = shoot->GetComponent<DamageOnParticle>()) d->damage = static_cast<float>(damage());
}

void FlameGun::Use(bool fire) {
  Weapon::Use(fire);
  _firing = fire;
}

void FlameGun::UnEquip() {
  // Without this, a gun let go with the trigger held would keep burning, as Update does not ask
  // whether anyone holds it.
  _firing = false;
  Weapon::UnEquip();
}

// The flame's embers and smoke burn with it.
void FlameGun::SetFlame(bool on) {
  // Callers must have checked shoot, which is used here without a test.
  for (eng::ParticleSystem* p : shoot->gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) {
    if (on) p->Play();
    else p->Stop();
  }
}

void FlameGun::Update() {
  Weapon::Update();
  if (_firing && CurrentAmmo() > 0) {
    // The fixed step, not the frame's time: fuel is counted per drawn frame.
    SetCurrentAmmo(CurrentAmmo() - eng::Time::kFixedDeltaTime);
    // The checks on IsPlaying here and below make flame and sound start or stop only on a change,
    // not anew each frame.
    if (shoot && !shoot->IsPlaying()) SetFlame(true);
    if (shootSound && !shootSound->IsPlaying()) shootSound->Play();
    gun::Shake(_impulseSource.get());
  } else {
    if (shoot && shoot->IsPlaying()) SetFlame(false);
    if (shootSound && shootSound->IsPlaying()) shootSound->Stop();
  }
  // The flag lets this run once, on the first frame without fuel, whether or not the trigger is
  // held.
  if (!_disabled && CurrentAmmo() <= 0) {
    gun::Show(magLight.get(), false);
    _disabled = true;
  }
}

}  // namespace sb

using sb::FlameGun;
SB_COMPONENT(FlameGun)
