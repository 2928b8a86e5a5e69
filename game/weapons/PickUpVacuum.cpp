/*
 * Draws loose bodies and the last held weapon towards a centre while the pick-up button is held
 * and the hand is empty. OnEquip records the button, FixedUpdate does the pulling and sets
 * _vacuuming afresh, and Update turns that flag into sound. Both kinds of pull share Pull for the
 * motion and Emit for the particles.
 */
#include "game/weapons/PickUpVacuum.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/Singleton.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;

namespace {

// The pull of one step: a force that accelerates every mass alike, and a 1 % turn of
// the motion towards the creature that keeps the speed.
void Pull(eng::Rigidbody2D& body, Vec2 d, float vacuumForce) {
  body.AddForce(d * vacuumForce * body.mass);
  Vec2 v = body.velocity();
  // With velocity (10, 0) and d = (0, 1) the result is (9.9, 0.1): a slight bend each step that
  // adds up to a curve towards the centre.
  body.SetVelocity(v + (d * v.Length() - v) * PickUpVacuum::kTurnRate);
}

}  // namespace

void PickUpVacuum::Fields(eng::FieldVisitor& v) {
  v("healthSystem", healthSystem);
  v("weaponManager", weaponManager);
  v("pickupLayerMask", pickupLayerMask);
  v("vacuumPs", vacuumPs);
  v("vacuumPsSmall", vacuumPsSmall);
  v("vacuumSound", vacuumSound);
  v("vacuumForce", vacuumForce);
}

void PickUpVacuum::Start() { spiderController = HolderOf(gameObject()); }

void PickUpVacuum::OnEquip(bool isPress) {
  // The manager's state is read at the press only; a release always clears the flag.
  _tryingToVacuum = isPress && weaponManager && weaponManager->tryingToPickupWeapon;
}

// Without a manager the hand counts as not empty, which is what lets RecallLastWeapon use
// weaponManager without a check of its own.
bool PickUpVacuum::HandEmpty() const { return weaponManager && !weaponManager->equippedWeapon; }

void PickUpVacuum::FixedUpdate() {
  if (spiderController && spiderController->IsDead()) return;
  Vec2 c = healthSystem ? healthSystem->transform.position().xy() : transform()->position().xy();
  _vacuuming = false;
  // Two separate tests, so that a successful pull nearby does not keep the last weapon from being
  // recalled in the same step.
  if (PullNearby(c)) _vacuuming = true;
  if (RecallLastWeapon(c)) _vacuuming = true;
  // Reported every step the holder lives, whether or not anything was pulled.
  if (spiderController) spiderController->AddVacuumTime(eng::Time::fixedDeltaTime());
}

bool PickUpVacuum::PullNearby(Vec2 c) {
  if (!_tryingToVacuum || !HandEmpty()) return false;
  bool pulled = false;
  for (eng::Collider2D* col : eng::Physics2D::OverlapCircleAll(c, kRadius, pickupLayerMask)) {
    Vec2 at = col->gameObject()->transform.position().xy();
    Vec2 d = (c - at).Normalized();
    Emit(vacuumPsSmall.get(), at, d);
    Emit(vacuumPsSmall.get(), c, -d);
    // A collider without a body still shows particles but does not count as pulled. A body with
    // several colliders in the circle is pulled once for each.
    if (eng::Rigidbody2D* body = col->attachedRigidbody()) {
      Pull(*body, d, vacuumForce);
      pulled = true;
    }
  }
  return pulled;
}

bool PickUpVacuum::RecallLastWeapon(Vec2 c) {
  if (!_tryingToVacuum || !HandEmpty()) return false;
  Weapon* last = weaponManager->lastWeapon.get();
  // The last weapon is recalled only while it still names this manager as its owner. No distance
  // is tested, so kRadius does not limit it.
  if (!last || last->ownerWeaponManager.get() != weaponManager.get() || !last->rb2D) return false;
  // The pull is aimed from the grip, so it is the grip that heads for the centre.
  Vec2 from = last->grip ? last->grip->transform.position().xy() : last->transform()->position().xy();
  Vec2 d = (c - from).Normalized();
  Pull(*last->rb2D, d, vacuumForce);
  Emit(vacuumPs.get(), last->transform()->position().xy(), d);
  Emit(vacuumPs.get(), c, -d);
  return true;
}

void PickUpVacuum::Emit(eng::ParticleSystem* ps, Vec2 at, Vec2 pointing) {
  if (!ps) return;
  ps->transform()->SetPosition(at);
  // The small effect shares the turn last set on the large one's shape.
  if (vacuumPs) {
    Vec2 up = healthSystem ? healthSystem->transform.up() : Vec2::Up();
    // The angle is measured from the creature's own up axis, so pointing along it gives 0 however
    // the creature is turned.
    vacuumPs->shape.rotation = {0, 0, Vec2::SignedAngle(up, pointing)};
  }
  ps->Emit(1);
}

void PickUpVacuum::Update() {
  if (!vacuumSound) return;
  bool dead = spiderController && spiderController->IsDead();
  if (dead) {
    vacuumSound->Stop();
    return;
  }
  if (_vacuuming) {
    if (!vacuumSound->IsPlaying()) vacuumSound->Play();
    return;
  }
  // With the button held but nothing pulled, a sound already playing goes on and a silent one
  // stays silent, which avoids stutter when targets come and go.
  if (_tryingToVacuum) return;
  vacuumSound->Stop();
}

}  // namespace sb

using sb::PickUpVacuum;
SB_COMPONENT(PickUpVacuum)
