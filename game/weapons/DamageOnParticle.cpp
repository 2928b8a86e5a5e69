/*
 * Turns one collision report into a single Hit on the damageable found at the struck object or
 * among its parents. The weapon above this object supplies the attacker and the family. The sound
 * plays before the target is looked up, so surfaces that take no damage are heard as well.
 */
#include "game/weapons/DamageOnParticle.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/rules/IWeaponHolder.h"

namespace sb {

void DamageOnParticle::Awake() {
  _part = GetComponent<eng::ParticleSystem>();
  firedBy = GetComponentInParent<Weapon>();
}

void DamageOnParticle::Start() {
  // A second try, for an object that was put under its weapon only after Awake.
  if (!firedBy) firedBy = GetComponentInParent<Weapon>();
}

void DamageOnParticle::OnParticleCollision(const eng::ParticleHit& h) {
  eng::Object* other = h.other;
  if (!other || other == ignore.get() || h.events.empty()) return;
  if (!hitSounds.empty()) {
    auto& s = hitSounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(hitSounds.size())))];
    if (s) s->Play();
  }
  collisionEvents = h.events;
  int n = static_cast<int>(collisionEvents.size());
  auto* target = other->GetComponentInParent<IDamageable>();
  if (!target) return;
  // Without a weapon or a holder nobody is spared, and the hit names no attacker.
  SpiderController* holder = firedBy ? firedBy->Spider() : nullptr;
  // A weapon's own particles never hurt the creature that carries (or carried) it.
  if (holder && SpiderOf(other) == holder) return;
  const eng::ParticleCollisionEvent& first = collisionEvents.front();
  // The first contact gives the direction, the count gives the strength: a force of 2 with 5
  // contacts pushes by 10.
  eng::Vec2 push = first.velocity.Normalized() * force * static_cast<float>(n);
  Hit dealt;
  dealt.damage = damage;
  dealt.force = eng::Vec3(push, 0);
  dealt.point = eng::Vec3(first.intersection, 0);
  dealt.attacker = holder;
  dealt.family = firedBy ? std::string_view(firedBy->TypeName()) : std::string_view();
  dealt.isTear = isTear;
  target->Damage(dealt);
  // Only objects with this tag get the effect, which becomes their child and so moves with them.
  if (other->CompareTag("PlayerRigidbody") && hit) {
    eng::Object* fx = scene()->Instantiate(hit.get(), other->transform.position(), other->transform.rotation(),
                                           &other->transform);
    if (auto* ps = fx ? fx->GetComponent<eng::ParticleSystem>() : nullptr) ps->Play();
  }
}

}  // namespace sb

using sb::DamageOnParticle;
SB_COMPONENT(DamageOnParticle)
