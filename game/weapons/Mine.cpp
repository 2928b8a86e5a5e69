#include "game/weapons/Mine.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void Mine::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("explosion", explosion);
  v("lights", lights);
  v("armedBlinkInterval", armedBlinkInterval);
  v("triggeredBlinkInterval", triggeredBlinkInterval);
  v("armTime", armTime);
  v("explodeDelay", explodeDelay);
  v("triggerCollider", triggerCollider);
  v("triggerOnLayers", triggerOnLayers);
  v("activateSound", activateSound);
  v("activeBeep", activeBeep);
  v("triggerBeep", triggerBeep);
  v("stuckSound", stuckSound);
}

void Mine::Start() {
  gun::Show(lights.get(), false);
  if (triggerCollider && !_active) triggerCollider->SetEnabled(false);
}

void Mine::Arm() {
  if (_armed) return;
  _armed = true;
  _timeToBlink = eng::Time::time();
}

void Mine::Use(bool fire) {
  Weapon::Use(fire);
  if (fire) Arm();
}

void Mine::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (!_armed || equipped || _active || stuck_ || !c.collider) return;
  // Thrown from inside its thrower, it must not stick to any part of it: body, legs or arm.
  if (IsPartOfHolder(ownerWeaponManager.get(), c.gameObject)) return;
  stuck_ = true;
  if (stuckSound) stuckSound->Play();
  auto* joint = gameObject()->AddComponent<eng::FixedJoint2D>();
  eng::Vec2 at = c.contacts.empty() ? transform()->position().xy() : c.contacts[0].point;
  joint->anchor = transform()->InverseTransformPoint(at);
  // Rides on what it struck, or holds to the world at the point of contact.
  if (c.rigidbody) joint->SetConnectedBody(c.rigidbody);
  Invoke(kActivate, armTime, [this] { Activate(); });
  CanPickUp = false;
}

void Mine::Activate() {
  _active = true;
  if (activateSound) activateSound->Play();
  if (!triggerCollider) return;
  triggerCollider->SetEnabled(true);
  // Touches are told only as they begin, and never between the mine and the body it is
  // fixed to: whatever already stands in reach as it goes live is looked for once here.
  if (!triggerCollider->hasShape()) return;
  eng::Rect reach = triggerCollider->bounds();
  for (eng::Collider2D* c :
       eng::Physics2D::OverlapCircleAll(reach.Center(), reach.width / 2, triggerOnLayers, false, scene())) {
    if (c->gameObject() == gameObject() || c->transform()->IsChildOf(transform())) continue;
    Trigger();
    return;
  }
}

void Mine::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!_active || !other || other->isTrigger) return;
  if (triggerOnLayers.Contains(other->layer())) Trigger();
}

void Mine::Trigger() {
  // Every new arrival restarts the delay.
  float now = eng::Time::time();
  _triggered = true;
  _timeToBlink = now;
  _timeToExplode = now + explodeDelay;
}

void Mine::Update() {
  Weapon::Update();
  if (exploded_) return;
  float now = eng::Time::time();
  if (_triggered && now > _timeToExplode) {
    Explode();
    return;
  }
  bool on = lights && lights->activeSelf();
  if (_armed && !_active) {
    if (now >= _timeToBlink) {
      if (!on && activeBeep) activeBeep->Play();
      gun::Show(lights.get(), !on);
      _timeToBlink = now + armedBlinkInterval;
    }
  } else if (_active && !_triggered) {
    gun::Show(lights.get(), true);
  } else if (_triggered && now >= _timeToBlink) {
    if (!on && triggerBeep) triggerBeep->Play();
    gun::Show(lights.get(), !on);
    _timeToBlink = now + triggeredBlinkInterval;
  }
}

void Mine::Impact(const Hit& hit) {
  Weapon::Impact(hit);
  if (exploded_) return;
  if (_armed) {
    Explode();
    return;
  }
  Arm();
  if (equipped && ownerWeaponManager && ownerWeaponManager->equippedWeapon.get() == this)
    ownerWeaponManager->UnEquipWeapon();
}

void Mine::Damage(const Hit& hit) {
  Weapon::Damage(hit);
  Explode();
}

void Mine::Disintegrate(bool) {
  Weapon::Disintegrate(true);
  Explode();
}

void Mine::Explode() {
  if (exploded_) return;
  exploded_ = true;
  ExplodeThrowable(*this, explosion.get());
}

}  // namespace sb

using sb::Mine;
SB_COMPONENT(Mine)
