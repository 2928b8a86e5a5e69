/*
 * Works a creature's hand: it finds a loose weapon, holds it on two joints, aims it and lets it
 * go. FixedUpdate either aims the held weapon or, after a delay since the last release, looks for
 * one nearby and passes it to EquipWeapon. UnEquipWeapon drops and ThrowWeapon hurls; both free
 * the arm, release the weapon, empty equippedWeapon, tell OnWeaponChange listeners and restart the
 * delay. Aim input only stores TargetDirection, which the next physics step turns into joint
 * offsets.
 */
#include "game/weapons/WeaponManager.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;

namespace {

// The hand thinks of the weapon's pose relative to the arm's body; our relative joint
// holds the joint's own body (the arm) relative to the connected one (the weapon), so
// the offsets are turned around on the way in and out.
void SetArmOffsets(eng::RelativeJoint2D& joint, Vec2 linear, float angle) {
  // A wanted arm angle of 90 is stored as -90; ArmAngle flips the sign again when reading.
  joint.angularOffset = -angle;
  joint.linearOffset = -Vector2Extension::Rotate(linear, -angle);
}
float ArmAngle(const eng::RelativeJoint2D& joint) { return -joint.angularOffset; }

}  // namespace

void WeaponManager::Fields(eng::FieldVisitor& v) {
  v("renderLefts", renderLefts);
  v("skinLeft", skinLeft);
  v("leftShoulder", leftShoulder);
  v("healthSystem", healthSystem);
  v("armVisuals", armVisuals);
  v("ikSolver2D", ikSolver2D);
  v("armJoint", armJoint);
  v("distanceLimitJoint", distanceLimitJoint);
  v("pickupLayer", pickupLayer);
  v("worldLayers", worldLayers);
  v("throwForce", throwForce);
  v("wooshSound", wooshSound);
  v("TargetDirection", TargetDirection);
  v("IsAutoAim", IsAutoAim);
  v("_bulletDisplayController", _bulletDisplayController);
  v("targetHold", targetHold);
}

float WeaponManager::NormaliseAngle(float a) {
  a = std::fmod(a, 360.f);
  // fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to become 270.
  return a < 0 ? a + 360.f : a;
}

float WeaponManager::GetClosestRotation(float start, float target) {
  // Both angles must lie within 0 to 360; anything else yields no turn at all.
  if (start < 0 || start > 360 || target < 0 || target > 360) return 0;
  // From 350 to 10 the plain difference is -340, which the correction below makes a short turn of
  // 20.
  float d = target - start;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

Vec2 WeaponManager::SuctionCentre() const {
  return healthSystem ? healthSystem->transform.position().xy() : transform()->position().xy();
}

// ---- lifecycle -------------------------------------------------------------------------

void WeaponManager::Awake() {
  spiderController = HolderOf(gameObject());
  _aimHelper = gameObject()->GetComponentInParent<IAimHelper>();
}

void WeaponManager::Start() {
  // A weapon put in the hand right after the creature was made keeps its arm.
  if (!equippedWeapon) DisableArm();
  OnWeaponChange.Invoke(equippedWeapon.get());
  if (_bulletDisplayController) _bulletDisplayController->Show(false);
}

void WeaponManager::FixedUpdate() {
  // A dead or stunned holder neither aims nor picks up, and the time since the last drop stands
  // still too.
  if (spiderController && (spiderController->IsDead() || spiderController->IsStunned())) return;
  if (equippedWeapon) {
    AimWeapon();
    // The kick from hits loses a twentieth each step: 10 degrees become 9.5.
    _temporaryAimOffset = eng::Mathf::Lerp(_temporaryAimOffset, 0, 0.05f);
    return;
  }
  sinceDropWeapon += eng::Time::fixedDeltaTime();
  // The pause keeps the hand from catching at once the weapon it has just let go.
  if (sinceDropWeapon > kPickupDelay) TryPickUp();
}

// ---- picking up and aiming -------------------------------------------------------------

void WeaponManager::TryPickUp() {
  eng::Collider2D* c = eng::Physics2D::OverlapCircle(SuctionCentre(), kPickupRadius, pickupLayer);
  if (!c) return;
  Weapon* w = c->gameObject()->GetComponentInParent<Weapon>();
  // The circle test yields a single collider, so if its weapon cannot be taken, nothing is picked
  // up in this step.
  if (w && !w->equipped && w->CanPickUp) EquipWeapon(w);
}

void WeaponManager::AimWeapon() {
  Weapon* weapon = equippedWeapon.get();
  Vec2 a = Vector2Extension::Rotate(Vector2Extension::Rotate(TargetDirection, -90), _temporaryAimOffset);
  Vec2 shoulderUp = leftShoulder ? leftShoulder->transform.up() : Vec2::Up();
  Vec2 s = Vector2Extension::Rotate(shoulderUp, -90);
  if (!armJoint) return;
  // holdOffset.x runs along the turned aim and holdOffset.y along the turned shoulder axis. A zero
  // holdOffset, as set during a reload, leaves no linear offset.
  Vec2 linear = a * weapon->holdOffset.x + s * weapon->holdOffset.y;
  float target = NormaliseAngle(Vec2::SignedAngle(Vec2::Up(), a));
  float angle = ArmAngle(*armJoint);
  // The turn is added to the old angle instead of replacing it, so going from 350 to 10 gives 370
  // and does not jump back.
  angle += GetClosestRotation(NormaliseAngle(angle), target);
  // The joint turns the weapon by the whole difference of angles, turns included: the
  // wanted angle is kept within half a turn of where the weapon is held now, so a weapon
  // just taken (or wound up by a throw) turns the short way instead of sweeping through
  // the ground or its holder.
  float bodyRotation = weapon->rb2D ? weapon->rb2D->rotation() : weapon->transform()->rotation();
  eng::Rigidbody2D* arm = armJoint->attachedRigidbody();
  // For a weapon held at 730, an angle of 10 is raised by full turns to 370 and then 730, leaving
  // nothing to unwind.
  float held = bodyRotation - (arm ? arm->rotation() : 0.f);
  while (angle > held + 180) angle -= 360;
  while (angle < held - 180) angle += 360;
  SetArmOffsets(*armJoint, linear, std::trunc(angle));
}

// ---- taking, dropping, throwing ----------------------------------------------------------

void WeaponManager::ConnectBar(Weapon* weapon) {
  BulletDisplayController* bar = _bulletDisplayController.get();
  if (!bar) return;
  // The handler holds a reference it can test, since the weapon may raise the event after the bar
  // is gone.
  eng::Ref<BulletDisplayController> ref = bar;
  barSubscription_ = weapon->OnAmmoChange.Subscribe([ref](float f) {
    if (ref) ref->ShowBulletLeft(f);
  });
  // The event reports changes only, so the current amount has to be shown by hand at the start.
  bar->ShowBulletLeft(weapon->currentAmmoPercent());
  bar->Show(true);
}

void WeaponManager::DisconnectBar() {
  barSubscription_.Reset();
  if (_bulletDisplayController) _bulletDisplayController->Show(false);
}

void WeaponManager::EquipWeapon(Weapon* weapon) {
  if (!weapon) return;
  // Set before Equip, which raises OnPickup, so its listeners already find the weapon in the hand.
  equippedWeapon = weapon;
  weapon->Equip(this);
  if (ikSolver2D) ikSolver2D->target = weapon->grip;
  if (armVisuals) armVisuals->SetActive(true);
  if (distanceLimitJoint && weapon->rb2D) {
    distanceLimitJoint->SetEnabled(true);
    // The limit joint is anchored at the grip, so the distance is measured to where the hand holds
    // the weapon.
    if (weapon->grip) distanceLimitJoint->connectedAnchor = weapon->grip->transform.localPosition().xy();
    distanceLimitJoint->SetConnectedBody(weapon->rb2D.get());
  }
  if (armJoint && weapon->rb2D) {
    armJoint->SetConnectedBody(weapon->rb2D.get());
    armJoint->SetEnabled(true);
  }
  tryingToPickupWeapon = false;
  if (wooshSound) wooshSound->Play();
  ConnectBar(weapon);
  for (auto& r : renderLefts)
    if (r) r->SetEnabled(false);
  if (skinLeft) skinLeft->SetActive(false);
  OnWeaponChange.Invoke(weapon);
  IsAutoAim = !AcceptsManualAim(weapon->Type);
  if (spiderController) spiderController->AddPickupWeapon();
}

void WeaponManager::DisableArm() {
  // Unless both joints exist, the arm and the left-side visuals are left as they are.
  if (!armJoint || !distanceLimitJoint) return;
  armJoint->SetConnectedBody(nullptr);
  armJoint->SetEnabled(false);
  armJoint->angularOffset = 180;  // the arm at -180, turned around as in SetArmOffsets
  if (armVisuals) armVisuals->SetActive(false);
  distanceLimitJoint->SetConnectedBody(nullptr);
  distanceLimitJoint->SetEnabled(false);
  if (ikSolver2D) ikSolver2D->target = nullptr;
  for (auto& r : renderLefts)
    if (r) r->SetEnabled(true);
  if (skinLeft) skinLeft->SetActive(true);
}

void WeaponManager::UnEquipWeapon() {
  // Done before the test for a weapon, so the arm is put away even when the hand is empty.
  DisableArm();
  Weapon* weapon = equippedWeapon.get();
  if (!weapon) return;
  // A weapon dropped with its barrel in the ground would be stuck there.
  Vec2 at = weapon->transform()->position().xy();
  if (eng::Physics2D::Raycast(at, weapon->transform()->up(), kDropGroundCheck, worldLayers)) {
    // The weapon is brought back to the holder's centre, away from the ground it points into.
    // Transform and physics body are moved together so that they agree.
    Vec2 body = SuctionCentre();
    weapon->transform()->SetPosition(body);
    if (weapon->rb2D) weapon->rb2D->SetPosition(body);
  }
  DisconnectBar();
  weapon->UnEquip();
  lastWeapon = weapon;
  equippedWeapon = nullptr;
  OnWeaponChange.Invoke(nullptr);
  sinceDropWeapon = 0;
}

void WeaponManager::ThrowWeapon() {
  Weapon* weapon = equippedWeapon.get();
  if (!weapon) return;
  Vec2 d = TargetDirection;
  DisableArm();
  // OnThrow frees the weapon and lets it pass through the thrower's body; the spin and push come
  // afterwards, on a weapon no longer held.
  weapon->OnThrow(d);
  if (weapon->rb2D) {
    // The spin depends on the side: a throw to the left gets positive torque, one to the right or
    // straight up gets negative.
    weapon->rb2D->AddTorque(d.x < 0 ? kThrowSpin : -kThrowSpin, eng::ForceMode2D::Impulse);
    weapon->rb2D->AddForce(d * throwForce, eng::ForceMode2D::Impulse);
  }
  lastWeapon = weapon;
  DisconnectBar();
  equippedWeapon = nullptr;
  if (wooshSound) wooshSound->Play();
  OnWeaponChange.Invoke(nullptr);
  sinceDropWeapon = 0;
  if (spiderController) spiderController->AddThrowWeapon();
}

// ---- presses and aim -------------------------------------------------------------------

void WeaponManager::OnEquip(bool isPress) {
  // With an empty hand the button merely records the wish to pick up; with a weapon in it, a press
  // throws and a release does nothing.
  if (!equippedWeapon) {
    tryingToPickupWeapon = isPress;
    return;
  }
  if (isPress) ThrowWeapon();
}

void WeaponManager::OnFire(bool isPress) {
  // Releases are passed on as well as presses, so a weapon can tell when the button is let go.
  if (Weapon* w = equippedWeapon.get()) w->Use(isPress);
}

void WeaponManager::ManualAimDirection(Vec2 aimDirection) {
  // Under automatic aim the stick is ignored; EquipWeapon chooses the mode from the weapon's type.
  if (!IsAutoAim) TargetDirection = aimDirection;
}

void WeaponManager::AimPosition(Vec2 aimPosition) {
  Vec2 from = leftShoulder ? leftShoulder->transform.position().xy() : transform()->position().xy();
  // Only the direction is kept, so the distance to the target has no effect on the aim.
  TargetDirection = (aimPosition - from).Normalized();
}

void WeaponManager::DisableAutoAim() {
  if (_aimHelper) _aimHelper->DisableAim();
}

void WeaponManager::AbsorbImpact(Vec2 force, bool stun) {
  if (stun) {
    // A stun costs the holder its weapon before the push reaches the body.
    UnEquipWeapon();
    OnLossWeapon.Invoke();
  }
  if (healthSystem)
    if (auto* body = healthSystem->GetComponent<IDamageable>()) {
      // The push acts at the hold point if there is one, otherwise at the body's own position.
      eng::Vec3 at = targetHold ? targetHold->transform.position() : healthSystem->transform.position();
      Hit push;
      push.force = {force.x, force.y, 0};
      push.point = at;
      push.stun = stun;
      body->Impact(push);
    }
  // A force of length 20 shifts the aim by a random angle between -2 and 2 degrees. Repeated hits
  // add up until FixedUpdate fades them.
  _temporaryAimOffset += eng::Random::Range(-1.f, 1.f) * force.Length() / 10.f;
}

std::optional<WeaponType> WeaponManager::HeldWeaponType() const {
  if (Weapon* w = equippedWeapon.get()) return w->Type;
  return std::nullopt;
}

float WeaponManager::HeldAttackRange(float emptyHanded) const {
  Weapon* w = equippedWeapon.get();
  // The caller supplies the range that counts when nothing is held.
  return w ? w->GetAttackRange() : emptyHanded;
}

void WeaponManager::RestoreHeldAmmo() {
  if (Weapon* w = equippedWeapon.get()) w->RestoreAmmo();
}

void WeaponManager::ResetWeaponPosition() {
  Weapon* w = equippedWeapon.get();
  if (!w || !targetHold) return;
  Vec2 at = targetHold->transform.position().xy();
  w->transform()->SetPosition(at);
  if (w->rb2D) w->rb2D->SetPosition(at);
}

void WeaponManager::EnableWeapon(bool isEnable) {
  if (Weapon* w = equippedWeapon.get()) w->gameObject()->SetActive(isEnable);
}

void WeaponManager::OnPlayerDied() {
  // The weapon must be released first: one still marked as held destroys itself in
  // Weapon::FixedUpdate once its holder is gone.
  UnEquipWeapon();
  scene()->Destroy(gameObject());
}

}  // namespace sb

using sb::WeaponManager;
SB_COMPONENT(WeaponManager)
