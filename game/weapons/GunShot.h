#pragma once
// The pieces every firearm shares: the recoil of a shot, the projectile and the muzzle
// flash made at the muzzle, and the aiming laser switched on and off.
#include <initializer_list>

#include "engine/core/Object.h"
#include "engine/render/CameraRig.h"

namespace sb {

class Weapon;

namespace gun {

// The barrel's kick: the weapon itself is pushed back at the muzzle (which the hand
// passes on once), and, with `twice`, the holder is pushed back a second time.
void Recoil(Weapon& w, bool twice);
// The muzzle's world position (the weapon's own without one), z = 0. A held gun whose
// muzzle lies beyond ground, as seen from its holder's body, fires from that ground's
// near side instead.
eng::Vec3 MuzzlePosition(const Weapon& w, const eng::Object* muzzle);
// How far short of the ground such a shot starts.
inline constexpr float kGroundMargin = 0.5f;
// A projectile along the barrel at `speed`, carrying the weapon's damage and, while the
// weapon is held, its holder as the shooter.
eng::Object* MakeProjectile(Weapon& w, const eng::Object* projectile, const eng::Object* muzzle, float speed);
// The muzzle flash; attached ones move with the gun.
eng::Object* MakeMuzzleFire(Weapon& w, const eng::Object* flash, const eng::Object* muzzle, bool attach);
void Shake(eng::CameraImpulseSource* source);
void Show(eng::Object* o, bool show);
// Every frame: the first time the gun is empty, its aiming laser and the lights that go
// with it are put out for good; `disabled` remembers it, so a hand that takes the gun
// later does not light them again.
void DarkenWhenEmpty(const Weapon& w, bool& disabled, std::initializer_list<eng::Object*> lights);

}  // namespace gun
}  // namespace sb
