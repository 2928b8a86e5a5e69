/*
 * Shows whether a loose weapon can be taken and slows its first fall. Update switches the
 * indicator by the weapon's state and watches the spin, while FixedUpdate applies the brake and
 * the torque. Both share _floatWeapon, which StopFloat clears when the weapon is held, empty or
 * has stopped spinning.
 */
#include "game/weapons/PickupEffects.h"

#include <cmath>

#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void PickupEffects::Fields(eng::FieldVisitor& v) {
  v("particleColor", particleColor);
  v("particleIndicator", particleIndicator);
  v("particleFloat", particleFloat);
  v("floatForce", floatForce);
  v("weapon", weapon);
  v("indicatorPosition", indicatorPosition);
}

void PickupEffects::Start() {
  if (!weapon) weapon = GetComponentInParent<Weapon>();
  for (eng::ParticleSystem* p : {particleIndicator.get(), particleFloat.get()})
    if (p) p->main.startColor = particleColor;
  _weaponRb = weapon ? weapon->rb2D.get() : nullptr;
  // StopFloat may have run before Start, in which case the effect stays off.
  if (particleFloat && _floatWeapon) particleFloat->Play();
}

void PickupEffects::StopFloat() {
  // Nothing here sets this again, so a weapon floats once and not after later drops.
  _floatWeapon = false;
  if (particleFloat && particleFloat->IsPlaying()) particleFloat->Stop();
}

void PickupEffects::Update() {
  if (!weapon) return;
  if (weapon->equipped || weapon->CurrentAmmo() == 0) {
    if (particleIndicator && particleIndicator->IsPlaying()) particleIndicator->Stop();
    StopFloat();
  } else if (particleIndicator && !particleIndicator->IsPlaying()) {
    particleIndicator->Play();
  }
  if (particleIndicator && indicatorPosition)
    particleIndicator->transform()->SetPosition(indicatorPosition->transform.position().xy());
  if (_weaponRb) {
    float spin = std::fabs(_weaponRb->angularVelocity());
    // A weapon starts out without spin, so a low reading ends the float only after it has once
    // turned faster than 0.1.
    if (spin > 0.1f) _startedSpinning = true;
    else if (_startedSpinning) StopFloat();
  }
}

void PickupEffects::FixedUpdate() {
  if (!_floatWeapon || !_weaponRb) return;
  eng::Vec2 v = _weaponRb->velocity();
  // At a speed of 1 or less neither brake nor torque acts, so the brake does not keep pushing a
  // weapon nearly at rest.
  if (v.Length() <= 1) return;
  float m = _weaponRb->mass;
  // The torque has one sense: a spin of -40 is first slowed, then reversed, and driven on until it
  // reaches 100.
  if (_weaponRb->angularVelocity() < kMaxSpin) _weaponRb->AddTorque(m * kSpinTorque);
  // Scaling by mass makes the braking equal for light and heavy weapons: a floatForce of 5 slows
  // both by 5 units per second, each second.
  _weaponRb->AddForce(-v.Normalized() * floatForce * m);
}

}  // namespace sb

using sb::PickupEffects;
SB_COMPONENT(PickupEffects)
