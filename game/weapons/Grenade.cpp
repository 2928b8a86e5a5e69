/*
 * Runs a throwable explosive on two one-way flags, `_armed` and `exploded_`. Use or a first Impact
 * arms it, and Update then blinks the lights and watches the fuse. The end of the fuse, another
 * Impact, Damage or Disintegrate leads to Explode, which hands over to ExplodeThrowable for the
 * blast, the release of the hand and the removal of the object.
 */
#include "game/weapons/Grenade.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void ExplodeThrowable(Weapon& w, const eng::Object* explosion) {
  if (explosion) {
    eng::Object* blast = w.scene()->Instantiate(explosion, eng::Vec3(w.transform()->position().xy(), 0),
                                                w.transform()->rotation());
    if (auto* e = blast ? blast->GetComponent<Explosion>() : nullptr) {
      e->firedBy = w.Spider();
      e->family = w.TypeName();
    }
  }
  WeaponManager* hand = w.ownerWeaponManager.get();
  // Only if it is still this hand's weapon: a thrower who has taken another keeps it.
  if (w.equipped && hand && hand->equippedWeapon.get() == &w) hand->UnEquipWeapon();
  w.scene()->Destroy(w.gameObject());
}

void Grenade::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("explosion", explosion);
  v("lights", lights);
  v("blinkInterval", blinkInterval);
  v("armTime", armTime);
  v("beepSound", beepSound);
}

void Grenade::Start() {
  // Arming may come before Start; the blink state is then left alone.
  if (!_armed) gun::Show(lights.get(), false);
}

void Grenade::Arm() {
  if (_armed) return;
  float now = eng::Time::time();
  _armed = true;
  _timeToExplode = now + armTime;
  // Due at once, then toggled every blinkInterval: at 0.5 s the lamp is lit and dark by turns, so
  // the beeps, played only on lighting, come 1 s apart.
  _timeToBlink = now;
  CanPickUp = false;
}

void Grenade::Use(bool fire) {
  Weapon::Use(fire);
  if (fire) Arm();
}

void Grenade::Update() {
  Weapon::Update();
  if (!_armed || exploded_) return;
  float now = eng::Time::time();
  if (now > _timeToExplode) {
    Explode();
    return;
  }
  if (now >= _timeToBlink) {
    bool on = lights && lights->activeSelf();
    if (!on && beepSound) beepSound->Play();
    gun::Show(lights.get(), !on);
    _timeToBlink = now + blinkInterval;
  }
}

void Grenade::Impact(const Hit& hit) {
  Weapon::Impact(hit);
  if (_armed) Explode();
  else Arm();
}

void Grenade::Damage(const Hit& hit) {
  Weapon::Damage(hit);
  Explode();
}

void Grenade::Disintegrate(bool) {
  Weapon::Disintegrate(true);
  Explode();
}

void Grenade::Explode() {
  if (exploded_) return;
  // Set before the blast is made, so a hit arriving meanwhile cannot cause a second one.
  exploded_ = true;
  ExplodeThrowable(*this, explosion.get());
}

}  // namespace sb

using sb::Grenade;
SB_COMPONENT(Grenade)
