/*
 * Once per physics step this turns the creature to the ground, holds it near its target height and
 * limits its speed. CheckGrounded comes first, since the later steps read the direction, height
 * and ground body it stores; TrackGround then works out the speed relative to that ground, which
 * the limits and the braking need. The result of the ground query stays in scan_, so that others
 * can ask FreshScan before they query the world themselves.
 */
#include "game/creature/Stabilizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/creature/HingeUtils2D.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;

void Stabilizer::Fields(eng::FieldVisitor& v) {
  v("body", body);
  v("worldLayers", worldLayers);
  v("groundedCheckRadius", groundedCheckRadius);
  v("targetHeight", targetHeight);
  v("heightOffsetTolerance", heightOffsetTolerance);
  v("drownForce", drownForce);
  v("groundMaxVelocity", groundMaxVelocity);
  v("airMaxVelocity", airMaxVelocity);
  v("maxIdleVelocity", maxIdleVelocity);
  v("idleStabilizeForce", idleStabilizeForce);
  v("gravityScaleOnGround", gravityScaleOnGround);
  v("gravitiyScaleMidAir", gravitiyScaleMidAir);
  v("rotationForce", rotationForce);
  v("lookDirection", lookDirection);
  v("groundTracker", groundTracker);
}

void Stabilizer::Awake() { _spiderController = GetComponent<SpiderController>(); }

// The tracker hangs under the ground it follows, not under the creature, so it has to be destroyed
// separately.
void Stabilizer::OnDestroy() {
  if (auto* t = _groundTrackerRb.get()) scene()->Destroy(t->gameObject());
}

// Stores an end time, so a later call replaces an earlier one: 0.5 at time 10 keeps the creature
// off the ground until 10.5.
void Stabilizer::DisableGroundedForTime(float timeout) { _groundedTimeout = eng::Time::time() + timeout; }

void Stabilizer::SetMidAirGravity() {
  if (auto* rb = body.get()) rb->gravityScale = gravitiyScaleMidAir;
}

// Velocity of the tracker, which is joined to the ground at the creature's position; zero while
// there is no tracker.
eng::Vec3 Stabilizer::GetGroundVelocity() const {
  if (auto* t = _groundTrackerRb.get()) return eng::Vec3(t->velocity(), 0);
  return {};
}

void Stabilizer::FixedUpdate() {
  eng::Rigidbody2D* rb = body.get();
  if (!rb) return;
  SpiderHealthSystem* health = _spiderController ? _spiderController->health : nullptr;
  if (health && health->dead) {
    // The remains sink out of the way.
    rb->AddForce(Vec2(0, -1) * 200000 * eng::Time::fixedDeltaTime());
    return;
  }
  // A frozen or stunned creature skips the whole step, so grounded and the gravity scale keep
  // their last values.
  if ((_spiderController && _spiderController->freeze) || _stunned) return;

  grounded = CheckGrounded();
  // The check has still run, so direction and height stay current; only its verdict is overruled.
  if (eng::Time::time() < _groundedTimeout) grounded = false;
  FixRotation(closestGroundDirection, rotationForce);
  // Taken right before TrackGround, so that a change to the world between the scan and this point
  // leaves the scan stale.
  const uint64_t beforeTracking = eng::Physics2D::WorldGeneration();
  TrackGround();
  // Placing the tracker moves the world on, but it has no collider: nothing a query sees
  // has changed, so the scan still stands when nothing else came between.
  if (trackerUnseen_ && scan_.generation == beforeTracking) scan_.generation = eng::Physics2D::WorldGeneration();
  if (grounded) {
    LimitGroundVelocity();
    rb->gravityScale = gravityScaleOnGround;
    StickToGround();
  }
  stopped = velocityRelativeToGround.Length() < maxIdleVelocity;
  if (grounded) {
    // Brakes only on request and against the motion relative to the ground, so a creature on a
    // moving platform is carried along.
    if (!stopped && stopping) rb->AddForce(-velocityRelativeToGround.Normalized() * idleStabilizeForce);
    return;
  }
  LimitAirVelocity();
  rb->gravityScale = gravitiyScaleMidAir;
}

Vec2 Stabilizer::GroundScan::ClosestOf(int i) const {
  eng::Collider2D* c = colliders[static_cast<size_t>(i)];
  // The check measures solid ground only; a trigger is measured on demand.
  return c->isTrigger ? c->ClosestPoint(from) : closest[static_cast<size_t>(i)];
}

// True means the scan settles the question. On false the caller has to query for itself, even
// though ground and point may already be filled in.
bool Stabilizer::GroundScan::Nearest(float within, const eng::Collider2D* ignore, eng::Collider2D*& ground,
                                     Vec2& point) const {
  // Measured as the nearest-ground query measures, so the distances are the same floats.
  GroundPick n = PickNearest(count, colliders.data(), from, ignore, [this](int i) { return ClosestOf(i); });
  ground = n.ground;
  if (ground) point = n.closest;
  // Near its rim the scan may miss a closer collider, hence the smaller of both distances: asked
  // for 5 with a radius of 3 and, say, a margin of 0.1, the ground must be nearer than 2.9.
  return ground && n.alone && n.distance < std::min(within, radius) - SpiderController::kRimMargin;
}

bool Stabilizer::GroundScan::NoneWithin(float distance, bool onlyWithBody) const {
  for (int i = 0; i < count; ++i) {
    eng::Collider2D* c = colliders[static_cast<size_t>(i)];
    // The margin widens the distance here, so a collider just outside it still counts as within.
    if ((ClosestOf(i) - from).Length() <= distance + SpiderController::kRimMargin &&
        (!onlyWithBody || c->gameObject()->GetComponent<eng::Rigidbody2D>()))
      return false;
  }
  // Finding nothing proves nothing beyond the scanned circle: asked for 3 after a scan of radius
  // 2, the answer is false.
  return distance + SpiderController::kRimMargin < radius;
}

// Position and mask must match exactly, so that the scan stands for the very query the caller
// would make. Null sends the caller to the world itself.
const Stabilizer::GroundScan* Stabilizer::FreshScan(Vec2 from, eng::LayerMask mask) const {
  const GroundScan& s = scan_;
  if (s.generation != eng::Physics2D::WorldGeneration() || !s.complete() || s.mask != mask.value ||
      s.from.x != from.x || s.from.y != from.y)
    return nullptr;
  return &s;
}

bool Stabilizer::CheckGrounded() {
  eng::Rigidbody2D* rb = body.get();
  Vec2 p = rb->position();
  GroundScan& s = scan_;
  s.count = eng::Physics2D::OverlapCircleNonAlloc(p, groundedCheckRadius, s.colliders, worldLayers);
  s.generation = eng::Physics2D::WorldGeneration();
  s.from = p;
  s.radius = groundedCheckRadius;
  s.mask = worldLayers.value;
  eng::Collider2D* closest = nullptr;
  Vec2 closestPoint;
  float best = 0;
  for (int i = 0; i < s.count; ++i) {
    eng::Collider2D* c = s.colliders[static_cast<size_t>(i)];
    // Triggers are no ground, but they stay in the scan for callers that want them.
    if (c->isTrigger) continue;
    Vec2 q = c->ClosestPoint(p);
    s.closest[static_cast<size_t>(i)] = q;
    float d = (q - p).SqrLength();
    if (!closest || d < best) {
      closest = c;
      closestPoint = q;
      best = d;
    }
  }
  // With no ground in reach, the last direction and height are kept.
  if (!closest) return false;
  Vec2 toGround = closestPoint - p;
  // A centre inside the collider has no direction to it; keep the last one.
  if (toGround.SqrLength() > 1e-8f) closestGroundDirection = toGround.Normalized();
  // The search up the parents runs only when the nearest collider changes. It may find no body,
  // which TrackGround treats as ground at rest.
  if (closest != _lastClosestGroundCollider.get()) {
    _lastClosestGroundCollider = closest;
    _groundRigidBody = closest->gameObject()->GetComponentInParent<eng::Rigidbody2D>();
  }
  _heightFromGround = toGround.Length();
  // With a target height of 5 and a tolerance of 2, ground up to 7 away counts, even if the circle
  // reaches further.
  return _heightFromGround <= targetHeight + heightOffsetTolerance;
}

void Stabilizer::FixRotation(Vec2 direction, float force) {
  eng::Rigidbody2D* rb = body.get();
  Vec2 d = direction.Normalized();
  Vec2 v = rb->velocity();
  // A moving creature leans: over flat ground, moving sideways, a third of a unit is added to the
  // downward direction, about 18 degrees.
  if (v.Length() > maxIdleVelocity) d = (d + v.Normalized() / 3).Normalized();
  // In the air a set look direction replaces both the ground direction and the lean.
  if (lookDirection.SqrLength() >= 1e-10f && !grounded) d = lookDirection;
  if (d.SqrLength() < 1e-10f) return;  // no ground seen yet
  // Both signs are turned so that the body's own x axis points away from the ground: ground
  // straight below gives 90 degrees.
  float target = std::atan2(-d.y, -d.x) * eng::kRad2Deg;
  float rotation = rb->rotation();
  currentRotationOffset = HingeUtils2D::GetClosestRotation(rotation, target);
  float t = eng::Mathf::Clamp01(eng::Time::fixedDeltaTime() * force);
  // Turned by its spin rather than a kinematic move, so that this step's forces still
  // act on the body.
  rb->SetAngularVelocity(eng::Mathf::DeltaAngle(rotation, target) * t / eng::Time::fixedDeltaTime());
}

void Stabilizer::TrackGround() {
  eng::Rigidbody2D* rb = body.get();
  if (!_groundTrackerRb && groundTracker) {
    eng::Object* t = scene()->Instantiate(groundTracker.get(), transform()->position(), transform()->rotation());
    _groundTrackerRb = t->GetComponent<eng::Rigidbody2D>();
    trackerUnseen_ = t->GetComponentsInChildren<eng::Collider2D>(true).empty();
  }
  // In the air the velocity relative to the last ground is kept.
  if (!grounded) return;
  eng::Rigidbody2D* ground = _groundRigidBody.get();
  eng::Rigidbody2D* tracker = _groundTrackerRb.get();
  // Ground without a body does not move, so the creature's own velocity is already the relative
  // one.
  if (!ground || !tracker) {
    velocityRelativeToGround = rb->velocity();
    if (tracker) tracker->gameObject()->SetActive(false);
    return;
  }
  eng::Object* t = tracker->gameObject();
  t->SetActive(true);
  if (t->transform.parent() != ground->transform()) t->transform.SetParent(ground->transform());
  // Moved along with the creature each step, so that it measures the ground at this spot, which
  // matters on turning ground.
  tracker->SetPosition(rb->position());
  if (auto* joint = t->GetComponent<eng::FixedJoint2D>())
    if (joint->connectedBody.get() != ground) joint->SetConnectedBody(ground);
  velocityRelativeToGround = rb->velocity() - tracker->velocity();
}

void Stabilizer::LimitGroundVelocity() {
  eng::Rigidbody2D* rb = body.get();
  Vec2 g = GetGroundVelocity().xy();
  Vec2 rel = velocityRelativeToGround;
  Vec2 relDir = rel.Normalized();
  // The ground's velocity along the relative motion, needed because the limit is for relative
  // speed but is applied to the world velocity.
  Vec2 q = relDir * Vec2::Dot(g, relDir);
  float r = rel.Length();
  if (r <= groundMaxVelocity) return;
  Vec2 v = rb->velocity();
  Vec2 u = v.Normalized();
  // On ground moving right at 10 with a limit of 30, a creature moving right at 50 may keep 40 and
  // drops to 45 this step; one moving left at 30 may keep 20 and drops to 25.
  float limit = (v + q).Length() > (v - q).Length() ? groundMaxVelocity + q.Length() : groundMaxVelocity - q.Length();
  rb->SetVelocity(v + (u * limit - v) * 0.5f);
}

void Stabilizer::LimitAirVelocity() {
  eng::Rigidbody2D* rb = body.get();
  Vec2 v = rb->velocity();
  // The same half step as on the ground, but measured against the world.
  if (v.Length() > airMaxVelocity) rb->SetVelocity(v + (v.Normalized() * airMaxVelocity - v) * 0.5f);
}

void Stabilizer::StickToGround() {
  float h = targetHeight - _heightFromGround;
  // Pulls down only, and not within 0.1 of the target height. The pull grows with the gap: half
  // the tolerance gives half of drownForce, and the full force is reached where the creature stops
  // counting as grounded.
  if (h < -0.1f) body->AddForce(closestGroundDirection * (-h) * drownForce / heightOffsetTolerance);
}

SB_COMPONENT(Stabilizer)

}  // namespace sb
