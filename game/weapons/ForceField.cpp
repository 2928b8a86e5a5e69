/*
 * Sizes a box collider and turns contacts of that box into hits that stun and tear. The attacker
 * comes from owner, the family from the weapon among the parents. A particle effect marks the
 * contact, and the struck object's layer decides which sound follows.
 */
#include "game/weapons/ForceField.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "game/shared/Singleton.h"
#include "game/weapons/Weapon.h"

namespace sb {

void ForceField::Awake() { box = GetComponent<eng::BoxCollider2D>(); }

void ForceField::ResizeField(eng::Vec2 size, eng::Vec2 offset) {
  // This can be called before Awake, so the box is looked up here when it is still unset.
  if (!box) box = GetComponent<eng::BoxCollider2D>();
  if (!box) return;
  box->size = size;
  box->offset = offset;
  box->Refresh();
}

void ForceField::OnCollisionEnter2D(const eng::Collision2D& c) {
  // Contacts of the hilt's own colliders come here too, through the shared body.
  if (c.otherCollider != box.get() || !c.gameObject) return;
  auto* target = c.gameObject->GetComponentInParent<IDamageable>();
  if (!target) return;
  // With no contact points reported, the struck object's own position has to serve as the place of
  // the hit.
  eng::Vec2 at = c.contacts.empty() ? c.gameObject->transform.position().xy() : c.contacts[0].point;
  if (particleCollision) {
    particleCollision->transform()->SetPosition(at);
    particleCollision->Play();
  }
  // Either from the contact towards the struck object's position, or against the relative
  // velocity: (0, -3) gives a push along (0, 1).
  eng::Vec2 direction = contactBasedKnockback ? (c.gameObject->transform.position().xy() - at).Normalized()
                                              : -c.relativeVelocity.Normalized();
  const Weapon* blade = GetComponentInParent<Weapon>();
  Hit hit;
  hit.damage = damage;
  hit.force = eng::Vec3(direction * force, 0);
  hit.point = eng::Vec3(at, 0);
  hit.attacker = owner;
  hit.family = blade ? std::string_view(blade->TypeName()) : std::string_view();
  hit.stun = true;
  hit.isTear = true;
  target->Damage(hit);
  // A pitchModifier of 0.2 gives a pitch between 1.1 and 1.3.
  float pitch = eng::Random::Range(0.9f, 1.1f) + pitchModifier;
  if (c.gameObject->layer == eng::Layers::NameToLayer("Player")) {
    // While the sound still plays, further contacts leave both it and its pitch alone.
    if (killSound && !killSound->IsPlaying()) {
      killSound->pitch = pitch;
      killSound->Play();
    }
  } else if (!collisionSounds.empty()) {
    auto& s = collisionSounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(collisionSounds.size())))];
    if (s) {
      s->pitch = pitch;
      s->Play();
    }
  }
}

}  // namespace sb

using sb::ForceField;
SB_COMPONENT(ForceField)
