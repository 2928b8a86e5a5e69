/*
 * Runs a weapon's life, loose or held. Equip records the holder and sets equipped; UnEquip and
 * OnThrow clear equipped but leave ownerWeaponManager pointing at the last holder, so being held
 * must be judged by equipped. Ammunition changes pass through SetCurrentAmmo, which notifies
 * listeners and counts shots. Parameter values are looked up in Property at the level kept in
 * ParameterDatas. FixedUpdate limits speed and ends a throw's passage through the thrower, while
 * Update fades a weapon that Disintegrate has marked.
 */
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rules/IWeaponHolder.h"
#include "game/rules/MatchRules.h"
#include "game/shared/Singleton.h"
#include "game/weapons/PickupEffects.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace sb {

void Weapon::Fields(eng::FieldVisitor& v) {
  v("WeaponIdentifier", WeaponIdentifier);
  v("Property", Property);
  v("ParameterDatas", ParameterDatas);
  // The enum travels through an int and back, so a visitor that writes the value changes Type too.
  int type = static_cast<int>(Type);
  v("Type", type);
  Type = static_cast<WeaponType>(type);
  v("AttackRange", AttackRange);
  v("point", point);
  v("grip", grip);
  v("holdOffset", holdOffset);
  v("rb2D", rb2D);
  v("equipSound", equipSound);
  v("dissolveSound", dissolveSound);
  v("CanPickUp", CanPickUp);
  v("isFreeTrialWeapon", isFreeTrialWeapon);
}

// ---- readers ---------------------------------------------------------------------------

void Weapon::SetCurrentAmmo(float value) {
  float old = currentAmmo;
  // Stored before the event is raised, because the percentage sent to listeners is worked out from
  // it: 5 rounds of 20 give 0.25.
  currentAmmo = value;
  OnAmmoChange.Invoke(currentAmmoPercent());
  if (value < old && ownerWeaponManager && ownerWeaponManager->spiderController) {
    // Rounded half to even, like the statistics have always counted partial rounds.
    int rounds = static_cast<int>(std::nearbyint(old - value));
    ownerWeaponManager->spiderController->AddShoot(rounds);
  }
}

float Weapon::currentAmmoPercent() const {
  int max = MAXAmmo();
  // Without a Property the maximum is 0, and the guard keeps that from becoming a division by
  // zero.
  return max != 0 ? currentAmmo / static_cast<float>(max) : 0.f;
}

float Weapon::damageMultiplyByEquipment() const {
  IWeaponHolder* holder = ownerWeaponManager ? ownerWeaponManager->spiderController : nullptr;
  return holder ? holder->GetTotalDamageMultiplyPercent() : 1.f;
}

int Weapon::damage() const {
  float trial = isFreeTrialWeapon ? kTrialFactor : 1.f;
  // The fraction is cut off, not rounded: 15 damage on a trial weapon with a holder factor of 1 is
  // 22.5 and becomes 22.
  return static_cast<int>(std::trunc(damageMultiplyByEquipment() * ParameterValue(WeaponParameterType::Damage) * trial));
}

int Weapon::MAXAmmo() const { return static_cast<int>(std::trunc(ParameterValue(WeaponParameterType::Ammo))); }
float Weapon::accurate() const { return ParameterValue(WeaponParameterType::Accurate); }
float Weapon::shootingRate() const { return ParameterValue(WeaponParameterType::ShootingRate); }
float Weapon::recoil() const { return ParameterValue(WeaponParameterType::Recoil); }

int Weapon::GetLevelOfParameter(WeaponParameterType type) const {
  for (const WeaponParameterData& d : ParameterDatas)
    if (d.type == type) return d.level;
  // A parameter with no entry counts as level 0.
  return 0;
}

float Weapon::ParameterValue(WeaponParameterType type) const {
  return Property ? Property->GetWeaponParameter(type, GetLevelOfParameter(type), MatchRules::Of(*scene()).Curves()) : 0.f;
}

// ---- parameters and ammunition ----------------------------------------------------------

std::vector<WeaponParameterData> Weapon::DefaultParameterDatas() const {
  std::vector<WeaponParameterData> out;
  if (Property)
    for (const WeaponParameter& p : Property->WeaponParameters) out.emplace_back(p.type, 0);
  return out;
}

void Weapon::RestoreAmmo() {
  // A trial weapon is filled beyond its maximum: 30 rounds become 45, and currentAmmoPercent then
  // reports 1.5.
  SetCurrentAmmo(static_cast<float>(MAXAmmo()) * (isFreeTrialWeapon ? kTrialFactor : 1.f));
}

void Weapon::SetParameter(std::optional<std::vector<WeaponParameterData>> parameterDatas) {
  ParameterDatas = parameterDatas ? std::move(*parameterDatas) : DefaultParameterDatas();
  SetProperty();
}

void Weapon::SetProperty() { SetCurrentAmmo(static_cast<float>(MAXAmmo())); }

// ---- the hand --------------------------------------------------------------------------

namespace {
// The objects a creature is made of, as the hand knows them: the creature itself, and its
// body should that stand outside it.
std::vector<eng::Object*> HolderRoots(WeaponManager* wm) {
  std::vector<eng::Object*> roots;
  if (!wm) return roots;
  if (auto* holder = dynamic_cast<eng::Component*>(wm->spiderController)) roots.push_back(holder->gameObject());
  eng::Object* body = wm->healthSystem.get();
  bool inside = false;
  for (eng::Object* r : roots) inside = inside || body == r || (body && body->transform.IsChildOf(&r->transform));
  // A body beneath the holder is already reached through it; adding it again would list its
  // colliders twice.
  if (body && !inside) roots.push_back(body);
  return roots;
}
}  // namespace

std::vector<eng::Collider2D*> Weapon::HolderColliders(WeaponManager* wm) {
  std::vector<eng::Collider2D*> out;
  for (eng::Object* r : HolderRoots(wm))
    for (eng::Collider2D* c : r->GetComponentsInChildren<eng::Collider2D>(true)) out.push_back(c);
  return out;
}

bool Weapon::IsPartOfHolder(WeaponManager* wm, const eng::Object* o) {
  if (!o) return false;
  for (eng::Object* r : HolderRoots(wm))
    if (o == r || o->transform.IsChildOf(&r->transform)) return true;
  return false;
}

void Weapon::IgnoreHolderBody(WeaponManager* wm, bool ignore) {
  auto theirs = HolderColliders(wm);
  if (theirs.empty()) return;
  for (eng::Collider2D* a : gameObject()->GetComponentsInChildren<eng::Collider2D>(true))
    for (eng::Collider2D* b : theirs) eng::Physics2D::IgnoreCollision(a, b, ignore);
}

void Weapon::Equip(WeaponManager* wm) {
  if (equipped) return;
  equipped = true;
  ownerWeaponManager = wm;
  gameObject()->layer = eng::Layers::NameToLayer("Weapon");
  // Without this the held weapon would collide with the body that carries it. UnEquip reverses it.
  IgnoreHolderBody(wm, true);
  if (equipSound) equipSound->Play();
  OnPickup.Invoke();
}

void Weapon::UnEquip() {
  if (!equipped) return;
  gameObject()->layer = eng::Layers::NameToLayer("Pickup");
  IgnoreHolderBody(ownerWeaponManager.get(), false);
  // Cleared before Disintegrate, which would otherwise see a held weapon and call back into the
  // holder's UnEquipWeapon.
  equipped = false;
  if (currentAmmo <= 0) Disintegrate(false);
}

void Weapon::OnThrow(eng::Vec2) {
  WeaponManager* thrower = ownerWeaponManager.get();
  UnEquip();
  // It leaves the hand from inside its thrower's body; were that body solid to it at
  // once, the throw would be spent on the thrower. It passes through until it is out.
  if (!thrower || equipped) return;
  // UnEquip has just restored these collisions, so they are switched off once more;
  // KeepClearOfThrower switches them back on.
  IgnoreHolderBody(thrower, true);
  clearingThrower_ = thrower;
  clearingSteps_ = kThrowClearSteps;
}

void Weapon::KeepClearOfThrower() {
  WeaponManager* thrower = clearingThrower_.get();
  if (!thrower) return;
  // Counted once per physics step: starting at 15, the limit is reached on the fifteenth call even
  // if the weapon still overlaps its thrower.
  bool done = --clearingSteps_ <= 0;
  if (equipped) {
    // Taken again: the new hand has set its own body aside; only a former one comes back.
    if (ownerWeaponManager.get() == thrower) {
      // The same hand holds it again and needs the collisions to stay off, so only the tracking
      // ends.
      clearingThrower_ = nullptr;
      return;
    }
    done = true;
  }
  if (!done) {
    // Out of the box around all of the thrower, not merely out of each part: the gaps
    // between a creature's legs would otherwise end the passage one leg short.
    bool any = false;
    eng::Rect outline;
    for (eng::Collider2D* part : HolderColliders(thrower)) {
      if (!part->isActiveAndEnabled() || !part->hasShape() || part->isTrigger) continue;
      outline = any ? outline.Union(part->bounds()) : part->bounds();
      any = true;
    }
    // If the thrower has no active solid collider there is nothing to clear, and the passage ends
    // in this step.
    done = true;
    if (any)
      for (eng::Collider2D* own : gameObject()->GetComponentsInChildren<eng::Collider2D>())
        if (own->hasShape() && !own->isTrigger && own->bounds().Overlaps(outline)) done = false;
  }
  if (!done) return;
  IgnoreHolderBody(thrower, false);
  clearingThrower_ = nullptr;
}

void Weapon::Use(bool use) {
  WeaponManager* holder = ownerWeaponManager.get();
  // A press on an empty weapon throws it. The owner reference outlasts a drop, so the weapon must
  // also be held and be the one this hand has.
  if (use && currentAmmo <= 0 && holder && equipped && holder->equippedWeapon.get() == this) holder->ThrowWeapon();
}

// ---- hits and dissolve ----------------------------------------------------------------

void Weapon::ReactToHit(eng::Vec3 force, eng::Vec3 at, bool stun) {
  if (_pickupEffects) _pickupEffects->StopFloat();
  // A held weapon passes the blow on to its holder at full strength; a stun makes the hand drop it
  // before the impulse below is applied.
  if (equipped && ownerWeaponManager) ownerWeaponManager->AbsorbImpact({force.x, force.y}, stun);
  // The weapon itself takes a fifteenth of the force: 30 becomes an impulse of 2.
  if (rb2D) rb2D->AddForceAtPosition(eng::Vec2(force.x, force.y) / 15.f, at.xy(), eng::ForceMode2D::Impulse);
}

void Weapon::Impact(const Hit& hit) { ReactToHit(hit.force, hit.point, hit.stun); }

void Weapon::Damage(const Hit& hit) { ReactToHit(hit.force, hit.point, hit.stun); }

void Weapon::Disintegrate(bool isStatic) {
  if (_pickupEffects) _pickupEffects->StopFloat();
  if (isDissolving_) return;
  // Set before the hand lets go: UnEquip calls Disintegrate again on an empty weapon, and the flag
  // stops that second pass.
  isDissolving_ = true;
  if (dissolveSound) dissolveSound->Play();
  if (equipped && ownerWeaponManager) ownerWeaponManager->UnEquipWeapon();
  if (isStatic && rb2D) rb2D->SetBodyType(eng::RigidbodyType2D::Static);
  // Update takes off 2 of opacity per second, so a fully opaque sprite is gone after half a
  // second, well before the object is destroyed.
  dissolveSpeed_ = kDissolveSpeed;
  scene()->Destroy(gameObject(), kDestroyAfterDissolve);
  CanPickUp = false;
}

SpiderController* Weapon::Spider() {
  IWeaponHolder* h = ownerWeaponManager ? ownerWeaponManager->spiderController : nullptr;
  return h ? h->Spider() : nullptr;
}

void Weapon::Teleport(eng::Vec2 position, eng::Vec2 forceDirection, eng::Vec2) {
  // A held weapon stays where its hand is; only a loose one can be moved this way.
  if (equipped) return;
  transform()->SetPosition(eng::Vec3(position, 0));
  if (!rb2D) return;
  rb2D->SetPosition(position);
  rb2D->SetVelocity({});
  rb2D->SetAngularVelocity(0);
  // The push grows with the frame time: a frame of 0.02 seconds gives 0.02 * 5000 = 100 times the
  // direction.
  rb2D->AddForce(forceDirection * eng::Time::deltaTime() * 5000.f, eng::ForceMode2D::Impulse);
}

eng::Vec2 Weapon::GetPosition() const { return transform()->position().xy(); }

// ---- lifecycle -------------------------------------------------------------------------

void Weapon::Awake() {
  if (!rb2D) rb2D = GetComponent<eng::Rigidbody2D>();
  _pickupEffects = GetComponentInChildren<PickupEffects>(true);
  // Levels that are already present are kept; only an empty list gets the defaults, which also
  // fills the ammunition.
  if (ParameterDatas.empty()) SetParameter();
}

void Weapon::OnEnable() {
  // registered_ is not cleared on disabling, so enabling the weapon again neither lists it twice
  // nor resets CanPickUp.
  if (registered_) return;
  registered_ = true;
  if (auto* list = WeaponSpawnedManager::gInstance()) list->AddToList(this);
  CanPickUp = true;
}

void Weapon::FixedUpdate() {
  if (rb2D && rb2D->bodyType != eng::RigidbodyType2D::Static) {
    eng::Vec2 v = rb2D->velocity();
    float speed = v.Length();
    // The limit is soft: each step goes halfway to it, so 300 becomes 250, then 225, nearing 200
    // without a sudden stop.
    if (speed > kMaxSpeed) rb2D->SetVelocity(eng::Vec2::Lerp(v, v * (kMaxSpeed / speed), 0.5f));
    rb2D->SetAngularVelocity(std::clamp(rb2D->angularVelocity(), -kMaxAngularSpeed, kMaxAngularSpeed));
  }
  KeepClearOfThrower();
  // A weapon whose holder is gone has nobody to drop it: it goes too.
  if (equipped && !ownerWeaponManager) scene()->Destroy(gameObject());
}

void Weapon::Update() {
  // The speed stays 0 until Disintegrate sets it, so a weapon that is not dissolving skips the
  // search for sprites.
  if (dissolveSpeed_ <= 0) return;
  float step = dissolveSpeed_ * eng::Time::deltaTime();
  for (auto* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true))
    r->color.a = std::max(0.f, r->color.a - step);
}

void Weapon::OnDestroy() {
  if (auto* list = WeaponSpawnedManager::gInstance()) list->RemoveFromList(this);
}

}  // namespace sb

using sb::Weapon;
SB_COMPONENT(Weapon)
