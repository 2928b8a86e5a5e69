#include "game/ai/SpiderMoveHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/ai/SpiderBrain.h"
#include "game/arena/ArenaHazards.h"
#include "game/arena/WorldGround.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"

namespace sb {

using eng::Vec2;

void SpiderMoveHelper::Fields(eng::FieldVisitor& v) {
  v("worldLayerMask", worldLayerMask);
  v("angleErrorWebMaker", angleErrorWebMaker);
  v("webMakerCooldown", webMakerCooldown);
}

void SpiderMoveHelper::Awake() {
  _spiderController = GetComponentInParent<SpiderController>();
  _spiderBrain = GetComponentInParent<SpiderBrain>();
}

// A sequence stopped by switching the object off never clears its own flag; without
// this a creature whose brain was off in mid-jump would never move again.
void SpiderMoveHelper::OnDisable() {
  jumpQueue = false;
  webMakerQueue = false;
}

bool SpiderMoveHelper::IsActive() const { return _spiderController && isActiveAndEnabled(); }

WorldGround* SpiderMoveHelper::WayPointsOf(const eng::Collider2D* ground) {
  if (!ground || !ground->gameObject()) return nullptr;
  return ground->gameObject()->GetComponent<WorldGround>();
}

void SpiderMoveHelper::SetAIDifficult(int level) {
  float L = static_cast<float>(level);
  angleErrorWebMaker = std::clamp(L * -25 / 100 + 30, 5.f, 30.f);
  webMakerCooldown = std::clamp(2 - L / 100, 2.f, 5.f);
}

bool SpiderMoveHelper::Endangers(Vec2 direction, float reach) const {
  const ArenaHazards* hazards = _spiderController ? scene()->GetSystem<ArenaHazards>() : nullptr;
  if (!hazards || hazards->empty() || direction.Length() < 0.01f) return false;
  Vec2 p = _spiderController->GetPosition();
  return hazards->Crosses(p, p + direction.Normalized() * reach, kHazardMargin);
}

// A walker does not stop where it lets go: the way ahead is looked at as far as the body
// would still carry on at its speed, and a body already heading in is braked.
Vec2 SpiderMoveHelper::KeepOffHazards(Vec2 value) const {
  const ArenaHazards* hazards = scene()->GetSystem<ArenaHazards>();
  if (!hazards || hazards->empty()) return value;
  Vec2 out = hazards->WayOut(_spiderController->GetPosition(), kHazardMargin);
  if (out.Length() > 0) return out;
  const eng::Rigidbody2D* body = _spiderController->body.get();
  const Vec2 v = body ? body->velocity() : Vec2{};
  const float reach = kHazardLookahead + v.Length() * kHazardBrakeTime;
  if (!Endangers(value, reach)) return value;
  return Endangers(v, reach) ? v.Normalized() * -1.f : Vec2{};
}

void SpiderMoveHelper::Move(Vec2 value) {
  if (!IsActive()) return;
  if (value.Length() > 1) value = value.Normalized();
  value = KeepOffHazards(value);
  if (orders && orders->move) orders->move(value);
  else _spiderController->OnMove(value);
}

void SpiderMoveHelper::PressJump(bool isPress) {
  if (orders && orders->jump) orders->jump(isPress);
  else _spiderController->OnJump(isPress);
}

void SpiderMoveHelper::SetMoveTarget(bool isMove, Vec2 worldPosition) {
  moveQueue = isMove;
  TargetMovePosition = worldPosition;
}

void SpiderMoveHelper::FixedUpdate() {
  SpiderController* c = _spiderController;
  if (!c || c->IsDead() || c->IsFreeze()) return;
  if (!moveQueue) {
    Move({0, 0});
    return;
  }
  if (jumpQueue || webMakerQueue) return;

  Vec2 p = c->GetPosition();
  if (HopWhenStalled(p)) return;
  if (detouring_ && (eng::Time::time() > detourUntil_ || Vec2::Distance(p, detourGoal_) < kDetourReached))
    detouring_ = false;
  if (!detouring_) {
    Steer(p);
    return;
  }
  // The order stands; only this step's walk heads for the way over.
  Vec2 order = TargetMovePosition;
  TargetMovePosition = detourGoal_;
  Steer(p);
  TargetMovePosition = order;
}

void SpiderMoveHelper::Steer(Vec2 p) {
  SpiderController* c = _spiderController;
  StandingGround = c->GetNearestGround(p, kStandingRadius, nullptr);
  TargetMoveGround = c->GetNearestGround(TargetMovePosition, kTargetGroundRadius, nullptr);
  VectorMove = TargetMovePosition - p;

  if (!TargetMoveGround) {
    Move(VectorMove.Normalized());
    if (eng::Time::fixedDeltaTime() * 100 > static_cast<float>(eng::Random::Range(0, 100)))
      WebMaker(VectorMove.Normalized());
    return;
  }
  if (!StandingGround) {
    WebMaker((c->ClosestPointOn(*TargetMoveGround, p) - p).Normalized());
    return;
  }
  if (StandingGround == TargetMoveGround) {
    WalkAlongGround();
    return;
  }
  // On the way over, the creature keeps its feet on what it climbs: a jump off a wall
  // only drops it back where it started.
  auto targetBeyondOwnGround = [&] {
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(p, VectorMove.Normalized(), 1000, worldLayerMask, false);
    return hit && hit.collider == StandingGround;
  };
  // A jump leaves straight away from the ground under the feet: from the side of a crate
  // or a wall with the target beyond it, that is backwards, and the creature would bounce
  // between the wall and the jump for ever. It climbs what it stands on instead, round
  // the way points that lead over its top.
  auto jumpGoesBack = [&] {
    return WayPointsOf(StandingGround) && Vec2::Dot(c->GetUpDirection(), VectorMove.Normalized()) < kJumpsBack;
  };
  if (detouring_ || jumpGoesBack() || targetBeyondOwnGround()) {
    // The target lies beyond the own ground (its far side, or under it): walk round.
    TargetMovePosition = c->ClosestPointOn(*StandingGround, TargetMovePosition);
    WalkAlongGround();
  } else {
    Jump(VectorMove);
  }
}

// The per-step choice has no memory: against a post, in the dip beside a pillar or under
// a seesaw it walks on the spot for ever. A walk that gets nowhere for a while ends in a
// hop towards the target, and the rules for the air take over from there.
bool SpiderMoveHelper::HopWhenStalled(Vec2 p) {
  const float now = eng::Time::time();
  // Still some way to go: straight, towards the way over, or along the ground (a point
  // near in a straight line may lie round a corner the creature is wedged in).
  const Vec2 goal = detouring_ ? detourGoal_ : TargetMovePosition;
  const bool far = Vec2::Distance(p, goal) > kStallDistance * 2 || DistanceToMove >= kArrived * 2;
  if (!far || now - stallSampleAt_ > kStallTime * 2) {
    stallSampleAt_ = now;
    stallSample_ = p;
    return false;
  }
  if (now - stallSampleAt_ < kStallTime) return false;
  const bool stalled = Vec2::Distance(p, stallSample_) < kStallDistance;
  stallSampleAt_ = now;
  stallSample_ = p;
  if (!stalled || !_spiderController->IsGrounded()) return false;
  if (!detouring_ && StartDetour(p)) return false;
  Vec2 to = (TargetMovePosition - p).Normalized();
  Vec2 up = _spiderController->GetUpDirection();
  Jump((to + up * 1.5f).Normalized());
  // Every other stall the hop goes on into a swing up the way, over what blocks the walk.
  if (++stalls_ % 2 == 1) WebMaker((to + up * 2.5f).Normalized());
  return true;
}

// Ground that rises between the creature and its target, higher than the creature: the
// way on leads over its top, which the per-step choice never aims for by itself.
bool SpiderMoveHelper::StartDetour(Vec2 p) {
  Vec2 to = TargetMovePosition - p;
  float d = to.Length();
  if (d <= kSurfaceMargin) return false;
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(p, to / d, d - kSurfaceMargin, worldLayerMask, false);
  if (!hit || !hit.collider) return false;
  eng::Rect b = hit.collider->bounds();
  // Over a pillar or a crate, not over a whole floor: its top above the middle of the
  // arena is no way on, and the floor's own way points lead round its pits.
  if (b.width > kWidestDetour) return false;
  float top = b.y + b.height;
  if (top < p.y + kStallDistance) return false;
  detourGoal_ = {b.Center().x, top + kDetourAbove};
  detourUntil_ = eng::Time::time() + kLongestDetour;
  detouring_ = true;
  return true;
}

void SpiderMoveHelper::WalkAlongGround() {
  eng::Collider2D* g = StandingGround;
  Vec2 p = _spiderController->GetPosition();
  RealStandingPositionInGround = _spiderController->ClosestPointOn(*g, p);
  RealTargetMovePositionInGround = _spiderController->ClosestPointOn(*g, TargetMovePosition);
  DistanceToMove = Vec2::Distance(RealStandingPositionInGround, RealTargetMovePositionInGround);
  if (DistanceToMove < kArrived) {
    Move({0, 0});
    return;
  }
  // A ground without way points is walked straight across.
  WorldGround* wg = WayPointsOf(g);
  Vec2 next = wg ? wg->GetPositionToMove(RealStandingPositionInGround, RealTargetMovePositionInGround).xy()
                 : RealTargetMovePositionInGround;
  Vec2 v = (next - RealStandingPositionInGround) + VectorMove.Normalized();
  if (v.Length() < 0.1f) {
    Move({0, 0});
    return;
  }
  // Walking is along the surface under the feet: pushed straight into a wall, the push
  // has no part along it and the creature stands at its foot. It goes up the wall.
  Vec2 t = _spiderController->GetGroundTangent();
  Vec2 u = v.Normalized();
  if (_spiderController->IsGrounded() && std::fabs(t.y) > 0.5f && std::fabs(Vec2::Dot(u, t)) < 0.3f) {
    Vec2 into{t.y, -t.x};  // towards the surface under the feet
    if (Vec2::Dot(into, u) > 0) v = t.y > 0 ? t : t * -1.f;
  }
  Move(v);
}

void SpiderMoveHelper::MoveToTarget(Vec2 worldPos, float distance) {
  if (!IsActive()) return;
  Vec2 p = _spiderController->GetPosition();
  float d = Vec2::Distance(p, worldPos);
  Vec2 away = (p - worldPos).Normalized();
  // The fighting helpers aim at a point on the enemy's ground: the ray stops just short
  // of it, or the very ground it lies on would count as a wall and the creature would
  // never hold at its distance.
  float reach = d - kSurfaceMargin;
  // Far beyond the distance to hold, the walk goes at the point whether the way is clear
  // or not: only nearer does the ray decide.
  const bool holdOrBack = d < distance || (d >= 0.9f * distance && d <= 1.1f * distance);
  bool clear = holdOrBack &&
               (reach <= 0 || !eng::Physics2D::Raycast(p, (worldPos - p).Normalized(), reach, worldLayerMask, false));
  if (!clear) {
    SetMoveTarget(true, worldPos);
    return;
  }
  if (d < distance) {
    if (_spiderController->GetStandingGround()) SetMoveTarget(true, p + away * kStepBack);
  } else if (d >= 0.9f * distance && d <= 1.1f * distance) {
    SetMoveTarget(false, {0, 0});
  } else {
    SetMoveTarget(true, worldPos);
  }
}

void SpiderMoveHelper::KeepRangeWithTarget(SpiderController* spider, float distance) {
  if (!IsActive() || !spider) return;
  SpiderController* c = _spiderController;
  Vec2 p = c->GetPosition();
  Vec2 q = spider->GetPosition();
  if (Vec2::Distance(p, q) >= distance) return;
  eng::Collider2D* own = c->GetStandingGround();
  eng::Collider2D* theirs = spider->GetStandingGround();
  if (own == theirs) {
    eng::Collider2D* g = c->GetNearestGround(p, kFleeGroundRadius, theirs);
    if (!g) return;
    SetMoveTarget(true, c->ClosestPointOn(*g, p));
  } else {
    SetMoveTarget(true, p + (p - q).Normalized() * kFleeDistance);
  }
}

void SpiderMoveHelper::RandomMove() {
  if (!IsActive()) return;
  SpiderController* c = _spiderController;
  Vec2 p = c->GetPosition();
  eng::Collider2D* g = c->GetNearestGround(p, kWanderGroundRadius, nullptr);
  if (!g) return;
  float r = eng::Random::Range(0.f, 100.f);
  if (r * eng::Time::fixedDeltaTime() > 20) {
    if (eng::Collider2D* other = c->GetNearestGround(p, 100, g)) WebMaker((c->ClosestPointOn(*other, p) - p).Normalized());
    return;
  }
  if (WorldGround* wg = WayPointsOf(g)) {
    SetMoveTarget(true, wg->GetNearestPositionWithDirection(eng::Vec3(p, 0), 1).xy());
  } else {
    // Without way points, walk on along the surface in the direction already taken.
    Vec2 t = c->GetGroundTangent();
    float side = c->GetMoveDirection().x < 0 ? -1.f : 1.f;
    SetMoveTarget(true, c->ClosestPointOn(*g, p) + t * (side * 20));
  }
}

void SpiderMoveHelper::Jump(Vec2 value) {
  if (!IsActive() || jumpQueue || Endangers(value, kLeapReach)) return;
  jumpQueue = true;
  StartCoroutine(JumpSequence(value));
}

void SpiderMoveHelper::WebMaker(Vec2 value) {
  if (!IsActive() || webMakerQueue || Endangers(value, kLeapReach)) return;
  float now = eng::Time::time();
  if (now - lastTimeWebMaker < webMakerCooldown) return;
  lastTimeWebMaker = now;
  Vec2 turned = Vector2Extension::Rotate(value, eng::Random::Range(-angleErrorWebMaker, angleErrorWebMaker));
  StartCoroutine(WebMakerSequence(turned));
}

eng::Sequence SpiderMoveHelper::JumpSequence(Vec2 value) {
  PressJump(true);
  float t = 0;
  do {
    t += eng::Time::fixedDeltaTime();
    Move(value);
    co_await eng::WaitForFixedUpdate{};
  } while (t < kJumpSteer);
  jumpQueue = false;
}

eng::Sequence SpiderMoveHelper::WebMakerSequence(Vec2 value) {
  while (jumpQueue) co_await eng::WaitForFixedUpdate{};
  webMakerQueue = true;
  Vec2 w = Vector2Extension::Rotate(value, eng::Random::Range(-angleErrorWebMaker, angleErrorWebMaker));
  Move(w);
  PressJump(true);
  float hung = 0;
  while (!_spiderController->IsGrounded() && !_spiderController->IsDead() && hung < kLongestSwing) {
    co_await eng::WaitForFixedUpdate{};
    hung += eng::Time::fixedDeltaTime();
    Move(value);
  }
  PressJump(false);
  webMakerQueue = false;
}

SB_COMPONENT(SpiderMoveHelper)

}  // namespace sb
