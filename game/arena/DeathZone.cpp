#include "game/arena/DeathZone.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/arena/ArenaHazards.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DeathZone)

void DeathZone::Start() { _collider2D = GetComponent<eng::Collider2D>(); }

void DeathZone::OnEnable() { ArenaHazards::Of(*scene()).Add(this); }
void DeathZone::OnDisable() { ArenaHazards::Of(*scene()).Remove(this); }

bool DeathZone::Area(eng::Rect& out) const {
  const eng::Collider2D* c = _collider2D ? _collider2D : GetComponent<eng::Collider2D>();
  if (!c || !c->hasShape()) return false;
  out = c->bounds();
  return true;
}

void DeathZone::FixedUpdate() {
  if (upSpeed != 0) {
    // A zone that moves carries a kinematic body: moved by it, it meets what rests in its
    // way, where a fixed collider moved by hand would pass a sleeping crate by.
    eng::Vec2 to = transform()->position().xy() + transform()->up() * upSpeed;
    if (auto* rb = GetComponent<eng::Rigidbody2D>()) rb->MovePosition(to);
    else transform()->SetPosition(to);
  }
  if (auto* s = sizzleSound.get()) s->volume = eng::Mathf::Lerp(s->volume, 0, kSizzleFade);
}

void DeathZone::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->isTrigger) return;
  if (auto* s = sizzleSound.get()) s->volume = kSizzleOnEnter;
  if (auto* p = sizzleParticleSystem.get()) p->Emit(kSizzleParticles);
}

void DeathZone::OnTriggerStay2D(eng::Collider2D* other) {
  if (!other || other->isTrigger) return;
  if (auto* s = sizzleSound.get()) s->volume = std::max(s->volume, kSizzleWhileInside);
  // What dissolving does is the target's own business; each answers a repeat itself.
  if (auto* d = other->gameObject()->GetComponent<IDisintegrateable>()) d->Disintegrate(true);
}

}  // namespace sb
