/*
 * Leaves splats where blood particles land. Each collision report uses its first contact: it may
 * play a sound, then either places a random template there or, if something on bloodLayer is
 * already within spatterSpacing, enlarges that up to a limit. Start records the first template's
 * scale, which sets both the growth step and its limit.
 */
#include "game/creature/BloodSpatterSurface.h"

#include <array>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Singleton.h"

namespace sb {

void BloodSpatterSurface::Fields(eng::FieldVisitor& v) {
  v("spatter", spatter);
  v("bloodLayer", bloodLayer);
  v("spatterSpacing", spatterSpacing);
  v("audioSources", audioSources);
  v("splatterSize", splatterSize);
}

void BloodSpatterSurface::Start() {
  if (!spatter.empty() && spatter[0]) _baseSize = spatter[0]->transform.localScale();
}

void BloodSpatterSurface::OnParticleCollision(const eng::ParticleHit& hit) {
  collisionEvents = hit.events;
  if (collisionEvents.empty() || !hit.other) return;
  eng::Vec2 p = collisionEvents[0].intersection;
  eng::Color color = hit.system ? hit.system->main.startColor : eng::Color::White();
  std::array<eng::Collider2D*, 10> near{};
  int n = eng::Physics2D::OverlapCircleNonAlloc(p, spatterSpacing, near, bloodLayer);
  float now = eng::Time::time();
  if (now > _soundCooldown && !audioSources.empty()) {
    // One cooldown covers all the sources: after a sound at 2.0 s the next needs a hit later than
    // 2.15 s.
    _soundCooldown = now + 0.15f;
    auto& a = audioSources[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(audioSources.size())))];
    if (a) a->Play();
  }
  if (n == 0) {
    if (spatter.empty()) return;
    auto& pick = spatter[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(spatter.size())))];
    if (!pick) return;
    eng::Object* s = scene()->Instantiate(pick.get(), eng::Vec3(p, 0), static_cast<float>(eng::Random::Range(1, 360)));
    // Parented to what was hit, so it moves along with it; the scale is set after this and counts
    // relative to that parent.
    s->transform.SetParent(&hit.other->transform, true);
    float r = splatterSize * eng::Random::Range(0.8f, 1.2f);
    s->transform.SetLocalScale({r, r, 1});
    if (auto* sprite = s->GetComponent<eng::SpriteRenderer>()) sprite->color = color;
    return;
  }
  eng::Object* s = near[0]->gameObject();
  // With a base scale of 1, each hit adds 0.1 until x reaches 2; past that neither size nor colour
  // changes.
  if (s->transform.localScale().x < 2 * _baseSize.x) {
    s->transform.SetLocalScale(s->transform.localScale() + _baseSize * 0.1f);
    if (auto* sprite = s->GetComponent<eng::SpriteRenderer>()) sprite->color = color;
  }
}

SB_COMPONENT(BloodSpatterSurface)

}  // namespace sb
