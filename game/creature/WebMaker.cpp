/*
 * Fires a line at a surface, marks the end with a splat and drags the body towards that splat on
 * each physics step. ShootWeb sets the connection flag and the boost deadline; FixedUpdate pulls
 * while either holds and clears line and splat once both have ended. Update keeps the line's start
 * on the object it was shot from.
 */
#include "game/creature/WebMaker.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;

void WebMaker::Fields(eng::FieldVisitor& v) {
  v("layerMask", layerMask);
  v("webDecals", webDecals);
  v("pullForce", pullForce);
  v("body", body);
  v("spiderHealthSystem", spiderHealthSystem);
  v("webAudio", webAudio);
  v("webRange", webRange);
  v("hook", hook);
}

void WebMaker::Awake() {
  spiderController = GetComponentInParent<SpiderController>();
  _lineRenderer = GetComponent<eng::LineRenderer>();
}

void WebMaker::Start() {
  if (auto* h = hook.get()) h->SetActive(false);
}

void WebMaker::OnDestroy() {
  // The splat may hang under the object it hit instead of this one, so it has to be destroyed
  // here.
  if (auto* s = _webSpatter.get()) scene()->Destroy(s);
}

// Circle k starts 40k ahead with radius 20k, so its near edge stays 20k in front of the origin.
// With range 200 the first circle has radius 20 and sweeps 160, the fourth has radius 80 and
// sweeps 40, and the fifth has no distance left, which ends the loop.
eng::RaycastHit2D WebMaker::FindTarget(Vec2 s, Vec2 d) const {
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(s, d, webRange, layerMask, false);
  for (int k = 1; k <= 5 && !hit; ++k) {
    float step = 40.f * static_cast<float>(k);
    if (webRange - step <= 0) break;
    hit = eng::Physics2D::CircleCast(s + d.Normalized() * step, 20.f * static_cast<float>(k), d, webRange - step,
                                     layerMask, false);
  }
  return hit;
}

void WebMaker::ShootWeb(eng::Transform* origin, Vec2 direction) {
  _origin = origin ? origin->object() : nullptr;
  Vec2 s = origin ? origin->position().xy() : transform()->position().xy();
  eng::RaycastHit2D hit = FindTarget(s, direction);
  if (spiderController) spiderController->stat.webMaker += 1;
  if (_lineRenderer) {
    _lineRenderer->SetPositionCount(2);
    _lineRenderer->SetPosition(0, eng::Vec3(s, 0));
    _lineRenderer->SetPosition(1, eng::Vec3(s, 0));
    _lineRenderer->startColor = _lineRenderer->endColor = eng::Color::White();
  }
  if (auto* sprite = _webSpatterSprite.get()) sprite->color = eng::Color::White();
  if (auto* a = webAudio.get()) {
    a->pitch = eng::Random::Range(1.2f, 1.6f);
    a->Play();
  }
  _webConnected = true;
  _attachedRigidBody2D = hit ? hit.rigidbody() : nullptr;
  if (hit) {
    PlaceSplat(hit.point, &hit.collider->gameObject()->transform);
    // For 0.4 seconds the pull is stronger and outlasts a disconnect, so even a brief tap gives a
    // tug.
    _boostActiveTill = eng::Time::time() + 0.4f;
  } else {
    PlaceSplat(transform()->position().xy() + direction.Normalized() * webRange, nullptr);
    // A miss still shows the line flying out, then lets go after 0.05 seconds.
    Invoke(kDisconnectWebCall, 0.05f, [this] { DisconnectWeb(); });
  }
}

void WebMaker::PlaceSplat(Vec2 at, eng::Transform* parent) {
  // A splat left from an earlier shot is moved, not replaced, so one at most exists per web.
  if (!_webSpatter && !webDecals.empty()) {
    const auto& pick = webDecals[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(webDecals.size())))];
    if (pick) {
      eng::Object* s = scene()->Instantiate(pick.get(), eng::Vec3(at, 0), static_cast<float>(eng::Random::Range(1, 360)));
      s->transform.SetLocalScale({1, 1, 1});
      _webSpatter = s;
      _webSpatterSprite = s->GetComponent<eng::SpriteRenderer>();
      if (auto* sprite = _webSpatterSprite.get()) {
        sprite->maskInteraction = eng::SpriteMaskInteraction::None;
        sprite->color = eng::Color::White();
      }
    }
  }
  eng::Object* s = _webSpatter.get();
  if (!s) return;
  if (parent) s->transform.SetParent(parent, true);
  s->transform.SetPosition(at);
}

void WebMaker::FixedUpdate() {
  eng::Object* splat = _webSpatter.get();
  eng::Rigidbody2D* rb = body.get();
  float now = eng::Time::time();
  if (_lineRenderer && _lineRenderer->positionCount() >= 2 && splat) {
    eng::Vec3 end = _lineRenderer->GetPosition(1);
    eng::Vec3 to = splat->transform.position();
    // The line's end covers half the remaining gap each step: from 100 units away to 50, then 25.
    _lineRenderer->SetPosition(1, end + (to - end) * 0.5f);
  }
  bool boosted = now < _boostActiveTill;
  if ((_webConnected || boosted) && splat && rb) {
    Vec2 a = (splat->transform.position().xy() - rb->position()).Normalized();
    Vec2 v = rb->velocity();
    float along = Vec2::Dot(v, a);
    // Motion away from the anchor is turned sideways at the same speed, then blended in by half.
    // With the anchor straight above and velocity (30, -40), the swing part is (30, 0), stretched
    // to (50, 0), and the result is (40, -20). A body already closing in keeps its velocity.
    Vec2 swing = along < 0 ? v - a * along : v;
    rb->SetVelocity(v + (swing.Normalized() * v.Length() - v) * 0.5f);
    rb->AddForce(a * pullForce * (boosted ? 1.25f : 1.f));
    if (auto* other = _attachedRigidBody2D.get())
      other->AddForceAtPosition(-a * pullForce / 7.5f, splat->transform.position().xy());
  }
  // Emptying the line also makes this test fail on later steps, so the cleanup runs once per shot.
  if (!_webConnected && _lineRenderer && _lineRenderer->positionCount() >= 2 && now > _boostActiveTill) {
    _lineRenderer->SetPositionCount(0);
    if (splat) scene()->Destroy(splat);
    _webSpatter = nullptr;
  }
}

void WebMaker::Update() {
  if (spiderController && spiderController->IsDead()) _webConnected = false;
  if ((_webConnected || eng::Time::time() < _boostActiveTill) && _lineRenderer && _lineRenderer->positionCount() >= 1)
    if (auto* o = _origin.get()) _lineRenderer->SetPosition(0, o->transform.position());
}

SB_COMPONENT(WebMaker)

}  // namespace sb
