/*
 * Answers ray, circle and point queries against a scene's Box2D world, and loads the layer,
 * gravity and bounds settings that worlds start from. A query finds its world, picks the tree to
 * walk, and filters each fixture by trigger flag and layer before testing its shape. Box2D reports
 * fixtures, while callers want colliders, so the list-making queries merge the results to one
 * entry per collider. Cast results are ordered by fraction, the part of the path covered at the
 * hit. Settings are built in local variables and replace the loaded ones only when the whole
 * document is valid.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using namespace physics;

namespace {

// Written only by LoadPhysicsSettings; each world copies it when made.
PhysicsSettings& Loaded() {
  // Built on first use, so code that runs during static initialisation can ask for it too.
  static PhysicsSettings settings;
  return settings;
}

// Beyond this a ray is as good as endless, and Box2D's tree stays in its float range.
constexpr float kMaxQueryDistance = 1e6f;

// Gives null when no scene is passed and there is no current world; each query then returns an
// empty result.
PhysicsWorld* WorldFor(Scene* scene) { return scene ? &PhysicsWorld::Of(*scene) : PhysicsWorld::Current(); }

// The broad-phase a query walks: the ground tree when it looks for ground layers alone,
// else Box2D's own. Both hand out Box2D's proxy records.
struct Broad {
  // When `ground` is set it takes the place of `box2d` in all three methods. Proxy ids mean
  // something only in the tree that reported them, so the walk and the lookup must go through the
  // same Broad.
  const b2BroadPhase* box2d = nullptr;
  const b2DynamicTree* ground = nullptr;

  template <class T>
  void Query(T* callback, const b2AABB& box) const {
    ground ? ground->Query(callback, box) : box2d->Query(callback, box);
  }
  template <class T>
  void RayCast(T* callback, const b2RayCastInput& input) const {
    ground ? ground->RayCast(callback, input) : box2d->RayCast(callback, input);
  }
  const b2FixtureProxy* Proxy(int32 id) const {
    // The cast holds for both trees: GroundTree::Refresh also stores a b2FixtureProxy as the user
    // data of each proxy.
    return static_cast<const b2FixtureProxy*>(ground ? ground->GetUserData(id) : box2d->GetUserData(id));
  }
};

// Brings the ground tree up to date when it is chosen, so a Broad is meant for one query and is
// fetched anew for the next.
Broad BroadFor(PhysicsWorld& w, LayerMask mask) {
  PhysicsWorld::Impl& m = w.impl();
  Broad b;
  b.box2d = &m.world.GetContactManager().m_broadPhase;
  // True when the mask asks for at least one layer and for none outside the ground. With ground
  // layers 0b0110, mask 0b0010 leaves 0 and takes the ground tree, while 0b0011 leaves 0b0001 and
  // takes Box2D's.
  if (m.groundLayers && mask.value && (mask.value & ~m.groundLayers) == 0)
    b.ground = &m.ground.Refresh(m.colliders, m.groundLayers, m.generation, m.shapesVersion);
  return b;
}

// The cheap sensor test comes first. A fixture without a collider is refused, so callers can use
// ColliderOf on an accepted one without a null test.
bool Accept(const b2Fixture* f, LayerMask mask, bool includeTriggers) {
  if (!includeTriggers && f->IsSensor()) return false;
  const Collider2D* c = ColliderOf(f);
  return c && mask.Contains(c->layer());
}

// b2World::RayCast, with the mask asked before the shape is cut: most fixtures a ray
// passes by are on layers it does not look for. A refused fixture leaves the ray as it
// was, as Box2D's own wrapper does when our callback ignores it, so the hits are the same.
template <class F>
void RayCastAccepted(const Broad& w, b2Vec2 p1, b2Vec2 p2, LayerMask mask, bool triggers, F&& report) {
  struct Wrapper {
    const Broad* broadPhase;
    LayerMask mask;
    bool triggers;
    F* report;
    // The value returned steers the walk: 0 ends it, and a positive value becomes the new end of
    // the ray. Returning `input.maxFraction` therefore changes nothing.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      const b2FixtureProxy* proxy = broadPhase->Proxy(proxyId);
      b2Fixture* fixture = proxy->fixture;
      if (!Accept(fixture, mask, triggers)) return input.maxFraction;
      b2RayCastOutput output;
      if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
      float fraction = output.fraction;
      // The fraction counts along the whole segment: from (0, 0) to (10, 0), a fraction of 0.25 is
      // the point (2.5, 0).
      b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
      return (*report)(fixture, point, output.normal, fraction);
    }
  } wrapper{&w, mask, triggers, &report};
  b2RayCastInput input;
  // Lets the ray run the full way from p1 to p2. The two must differ, as Box2D needs a direction;
  // callers turn away empty rays beforehand.
  input.maxFraction = 1.0f;
  input.p1 = p1;
  input.p2 = p2;
  wrapper.broadPhase->RayCast(&wrapper, input);
}

template <class F>
void ForEachFixtureIn(const Broad& w, const b2AABB& box, F&& f) {
  struct Cb {
    const Broad* broad;
    F* fn;
    // Returning false from `f` ends the walk. A fixture whose shape has several children has a
    // proxy for each, so `f` may get the same fixture more than once.
    bool QueryCallback(int32 proxyId) { return (*fn)(broad->Proxy(proxyId)->fixture); }
  } cb{&w, &f};
  w.Query(&cb, box);
}

b2AABB BoxAround(b2Vec2 p, float r) {
  b2AABB box;
  box.lowerBound = p - b2Vec2(r, r);
  box.upperBound = p + b2Vec2(r, r);
  return box;
}

// Keeps one hit per collider, the one with the smallest fraction. A better hit replaces the old
// one in place, and on a tie the earlier one stays.
void AddUnique(std::vector<RaycastHit2D>& hits, const RaycastHit2D& h) {
  for (auto& x : hits)
    if (x.collider == h.collider) {
      if (h.fraction < x.fraction) x = h;
      return;
    }
  hits.push_back(h);
}

// Colliders that contain the origin: a query starting inside one reports it first.
void InsideHits(const Broad& w, Vec2 origin, Vec2 dir, LayerMask mask, bool triggers, std::vector<RaycastHit2D>& out) {
  b2Vec2 p = ToB2(origin);
  // The tiny box only gathers fixtures whose bounds reach the point; TestPoint then decides on the
  // real shape.
  ForEachFixtureIn(w, BoxAround(p, b2_epsilon), [&](b2Fixture* f) {
    if (Accept(f, mask, triggers) && f->TestPoint(p)) {
      RaycastHit2D h;
      h.collider = ColliderOf(f);
      h.point = h.centroid = origin;
      // There is no surface to take a normal from inside a shape, so it points back against the
      // ray.
      h.normal = -dir;
      AddUnique(out, h);
    }
    return true;
  });
}

void RayHits(const Broad& w, Vec2 origin, Vec2 dir, float distance, LayerMask mask, bool triggers, bool all,
             std::vector<RaycastHit2D>& out) {
  InsideHits(w, origin, dir, mask, triggers, out);
  // Nothing can be nearer than a collider around the origin, so a search for one hit ends here.
  if (!out.empty() && !all) return;
  if (distance <= 0 || dir.SqrLength() == 0) return;
  RayCastAccepted(w, ToB2(origin), ToB2(origin + dir * distance), mask, triggers,
                  [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                    RaycastHit2D h;
                    h.collider = ColliderOf(f);
                    h.point = h.centroid = FromB2(point);
                    h.normal = {normal.x, normal.y};
                    h.fraction = fraction;
                    h.distance = fraction * distance;
                    AddUnique(out, h);
                    // Returning 1 keeps the ray at full length so that farther colliders are met
                    // too; returning the fraction cuts it there, leaving only nearer ones to find.
                    return all ? 1.f : fraction;
                  });
}

// The nearest hit, as RayHits and SortHits give it, in one walk of the tree instead of a
// point query and then the ray. A collider holding the origin touches every stretch of
// the ray, however far the ray has been cut back, so the walk meets it; both walks go
// through the tree in the same order, so the first one met is the one the point query
// would have put first, and it ends the walk.
RaycastHit2D NearestHit(const Broad& w, Vec2 origin, Vec2 dir, float distance, LayerMask mask, bool triggers) {
  // A ray with no length or direction cannot be cast, but it can still start inside a collider, so
  // only the point query is made.
  if (distance <= 0 || dir.SqrLength() == 0) {
    std::vector<RaycastHit2D> inside;
    InsideHits(w, origin, dir, mask, triggers, inside);
    return inside.empty() ? RaycastHit2D{} : inside.front();
  }
  const b2Vec2 p = ToB2(origin);
  RaycastHit2D nearest, inside;
  struct Wrapper {
    const Broad* broadPhase;
    LayerMask mask;
    bool triggers;
    b2Vec2 p;
    RaycastHit2D* nearest;
    RaycastHit2D* inside;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      const b2FixtureProxy* proxy = broadPhase->Proxy(proxyId);
      b2Fixture* fixture = proxy->fixture;
      if (!Accept(fixture, mask, triggers)) return input.maxFraction;
      // Tested before the shape is cut, because a collider around the origin wins over whatever
      // the ray crosses. Returning 0 ends the walk at once.
      if (fixture->TestPoint(p)) {
        inside->collider = ColliderOf(fixture);
        return 0;
      }
      b2RayCastOutput output;
      if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
      // Stays comparable between hits: cutting the ray back lowers `maxFraction` but leaves p1 and
      // p2 as they were.
      float fraction = output.fraction;
      // Of hits at the same fraction the first met counts, as the stable sort keeps it.
      if (!nearest->collider || fraction < nearest->fraction) {
        nearest->collider = ColliderOf(fixture);
        nearest->point = nearest->centroid = FromB2((1.0f - fraction) * input.p1 + fraction * input.p2);
        nearest->normal = {output.normal.x, output.normal.y};
        nearest->fraction = fraction;
      }
      // 0 would end the walk before a collider holding the origin is met.
      return fraction > 0 ? fraction : std::numeric_limits<float>::min();
    }
  } wrapper{&w, mask, triggers, p, &nearest, &inside};
  b2RayCastInput input;
  input.maxFraction = 1.0f;
  input.p1 = p;
  input.p2 = ToB2(origin + dir * distance);
  wrapper.broadPhase->RayCast(&wrapper, input);
  // Takes precedence even when a surface hit was recorded earlier in the walk.
  if (inside.collider) {
    inside.point = inside.centroid = origin;
    inside.normal = -dir;
    return inside;
  }
  // After a miss the collider is still null, which marks the hit as empty.
  nearest.distance = nearest.fraction * distance;
  return nearest;
}

void SortHits(std::vector<RaycastHit2D>& hits) {
  // Hits with equal fractions keep the order in which the tree gave them, so the first one stays
  // in front.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

// The circle's centre is already in world coordinates, hence the identity transform on its side.
bool CircleTouches(const b2Fixture* f, const b2CircleShape& circle) {
  return b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), b2Transform(b2Vec2_zero, b2Rot(0)));
}

// Works in two passes, first the overlaps at the start and then the sweep. The hits come out
// unsorted, and even with `all` false the sweep may add several, so callers sort before taking the
// first.
void CircleHits(const Broad& w, Vec2 origin, float radius, Vec2 dir, float distance, LayerMask mask, bool triggers,
                bool all, std::vector<RaycastHit2D>& out) {
  b2CircleShape circle;
  circle.m_p = ToB2(origin);
  // A negative radius counts as 0.
  circle.m_radius = LenToB2(std::max(radius, 0.f));
  // 1. Already overlapping at the start: a hit at distance 0.
  std::vector<const Collider2D*> overlapping;
  ForEachFixtureIn(w, BoxAround(circle.m_p, circle.m_radius), [&](b2Fixture* f) {
    if (!Accept(f, mask, triggers) || !CircleTouches(f, circle)) return true;
    RaycastHit2D h;
    h.collider = ColliderOf(f);
    h.point = h.collider->ClosestPoint(origin);
    h.centroid = origin;
    h.normal = -dir;
    AddUnique(out, h);
    // Remembered so that the sweep leaves these colliders out; their hit at the start already
    // stands.
    overlapping.push_back(h.collider);
    return true;
  });
  if ((!out.empty() && !all) || distance <= 0 || dir.SqrLength() == 0) return;

  // 2. The sweep, shape against shape, over the box the circle passes through.
  b2Vec2 end = ToB2(origin + dir * distance);
  b2AABB box = BoxAround(circle.m_p, circle.m_radius);
  // Joins the boxes at both ends. A radius of 1 moving from (0, 0) to (10, 0) gives (-1, -1) to
  // (11, 1). On a slanted path this takes in fixtures off to the side, which the shape cast then
  // turns down.
  box.Combine(BoxAround(end, circle.m_radius));
  // This circle keeps its centre at zero because `transformB` carries the start position; using
  // `circle` here would count the position twice.
  b2CircleShape moving;
  moving.m_radius = circle.m_radius;
  b2ShapeCastInput in;
  in.proxyB.Set(&moving, 0);
  in.transformB.Set(circle.m_p, 0);
  // The translation is the whole path, so the `lambda` that comes back is already the fraction of
  // `distance`.
  in.translationB = end - circle.m_p;
  ForEachFixtureIn(w, box, [&](b2Fixture* f) {
    if (!Accept(f, mask, triggers)) return true;
    const Collider2D* c = ColliderOf(f);
    if (std::find(overlapping.begin(), overlapping.end(), c) != overlapping.end()) return true;
    in.proxyA.Set(f->GetShape(), 0);
    in.transformA = f->GetBody()->GetTransform();
    b2ShapeCastOutput o;
    if (!b2ShapeCast(&o, &in)) return true;
    RaycastHit2D h;
    h.collider = ColliderOf(f);
    h.point = FromB2(o.point);
    h.normal = Vec2{o.normal.x, o.normal.y}.Normalized();
    h.fraction = o.lambda;
    h.distance = o.lambda * distance;
    // The circle's centre at the moment of contact, not the contact point. With a lambda of 0.25
    // over a distance of 8, it lies 2 units along `dir`.
    h.centroid = origin + dir * h.distance;
    AddUnique(out, h);
    return true;
  });
}

template <class F>
void OverlapCircleEach(const Broad& w, Vec2 point, float radius, LayerMask mask, bool triggers, F&& take) {
  // Calls `take` for each touching fixture until it returns false. A collider made of several
  // fixtures can come up repeatedly, so a `take` that gathers a list must drop repeats.
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = LenToB2(std::max(radius, 0.f));
  ForEachFixtureIn(w, BoxAround(circle.m_p, circle.m_radius), [&](b2Fixture* f) {
    if (!Accept(f, mask, triggers) || !CircleTouches(f, circle)) return true;
    return take(ColliderOf(f));
  });
}

template <class F>
void OverlapPointEach(const Broad& w, Vec2 point, LayerMask mask, bool triggers, F&& take) {
  // Follows the same rules for `take` as OverlapCircleEach, with a point in place of the circle.
  b2Vec2 p = ToB2(point);
  ForEachFixtureIn(w, BoxAround(p, b2_epsilon), [&](b2Fixture* f) {
    if (!Accept(f, mask, triggers) || !f->TestPoint(p)) return true;
    return take(ColliderOf(f));
  });
}

}  // namespace

const PhysicsSettings& LoadedPhysicsSettings() { return Loaded(); }

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Object* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// ---- gravity and the matrix

namespace {
// The current scene's world if it has one yet: what is only read needs none made.
const PhysicsWorld* ExistingWorld() {
  Scene* s = Scene::current();
  return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

// Without a current world this gives the loaded gravity. The setter below has no such fallback:
// with no world, the value is dropped.
Vec2 Physics2D::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity() : Loaded().gravity;
}
void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}
Vec2 Physics2D::defaultGravity() { return Loaded().gravity; }

float Physics2D::WorldBound() { return Loaded().worldBound; }
bool Physics2D::InWorld(Vec2 p) {
  // Written so that NaN fails too.
  const float bound = WorldBound();
  // The bound itself counts as inside. Each axis is tested alone, so the region is a square around
  // the origin.
  return std::fabs(p.x) <= bound && std::fabs(p.y) <= bound;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  const PhysicsWorld* w = ExistingWorld();
  // The matrix holds which layers do collide, so its answer is turned round to say which are
  // ignored.
  return w ? w->GetIgnoreLayerCollision(a, b) : !LayersCollide(Loaded().layerMatrix, a, b);
}
LayerMask Physics2D::GetLayerCollisionMask(int layer) {
  if (const PhysicsWorld* w = ExistingWorld()) return w->GetLayerCollisionMask(layer);
  // The range test guards the array index; a layer outside 0 to 31 is taken to collide with
  // everything.
  return layer >= 0 && layer < 32 ? LayerMask{Loaded().layerMatrix[static_cast<size_t>(layer)]} : LayerMask::Everything();
}
void Physics2D::ResetLayerCollisions() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ResetLayerCollisions();
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b || a == b) return;
  auto has = [](Collider2D* x, const Collider2D* y) {
    return std::any_of(x->ignored_.begin(), x->ignored_.end(), [y](const Ref<Collider2D>& r) { return r.get() == y; });
  };
  // Both colliders record the other, so a look at either list is enough. Dead references are swept
  // out on the way, and a pair already listed is not added again.
  for (auto pair : {std::pair{a, b}, std::pair{b, a}}) {
    Collider2D* x = pair.first;
    Collider2D* y = pair.second;
    std::erase_if(x->ignored_, [](const Ref<Collider2D>& r) { return !r; });  // forget the dead
    if (ignore && !has(x, y)) x->ignored_.push_back(Ref<Collider2D>(y));
    if (!ignore) std::erase_if(x->ignored_, [y](const Ref<Collider2D>& r) { return r.get() == y; });
  }
  // Existing contacts between the two end in the next step; new ones may begin.
  for (b2Fixture* f : a->fixtures_) f->Refilter();
  for (b2Fixture* f : b->fixtures_) f->Refilter();
}

// Reads only a's list, which is enough because IgnoreCollision writes the pair into both.
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  if (!a || !b) return false;
  return std::any_of(a->ignored_.begin(), a->ignored_.end(), [b](const Ref<Collider2D>& r) { return r.get() == b; });
}

// ---- queries

uint64_t Physics2D::WorldGeneration() {
  const PhysicsWorld* w = ExistingWorld();
  return w ? w->generation() : 0;
}

// Normalising the direction makes `distance` a length in game units, whatever the length of the
// vector passed in. The cap matters for an endless ray: infinity times a zero component of the
// direction would be NaN.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool triggers, Scene* scene) {
  PhysicsWorld* w = WorldFor(scene);
  if (!w) return {};
  return NearestHit(BroadFor(*w, mask), origin, direction.Normalized(), std::min(distance, kMaxQueryDistance), mask,
                    triggers);
}

// Gives one hit per collider, nearest first, with those that contain the origin included.
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                bool triggers, Scene* scene) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld* w = WorldFor(scene);
  if (!w) return hits;
  RayHits(BroadFor(*w, mask), origin, direction.Normalized(), std::min(distance, kMaxQueryDistance), mask, triggers, true,
          hits);
  SortHits(hits);
  return hits;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                   bool triggers, Scene* scene) {
  PhysicsWorld* w = WorldFor(scene);
  if (!w) return {};
  std::vector<RaycastHit2D> hits;
  CircleHits(BroadFor(*w, mask), origin, radius, direction.Normalized(), std::min(distance, kMaxQueryDistance), mask,
             triggers, false, hits);
  SortHits(hits);
  // The sort has put the smallest fraction in front, and an overlap at the start comes before any
  // collider met on the way.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask, bool triggers, Scene* scene) {
  std::vector<RaycastHit2D> hits;
  PhysicsWorld* w = WorldFor(scene);
  if (!w) return hits;
  CircleHits(BroadFor(*w, mask), origin, radius, direction.Normalized(), std::min(distance, kMaxQueryDistance), mask,
             triggers, true, hits);
  SortHits(hits);
  return hits;
}

// Returns the first collider the tree walk meets, which need not be the nearest to the point.
Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask mask, bool triggers, Scene* scene) {
  Collider2D* found = nullptr;
  if (PhysicsWorld* w = WorldFor(scene))
    OverlapCircleEach(BroadFor(*w, mask), point, radius, mask, triggers, [&](Collider2D* c) {
      found = c;
      return false;
    });
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask, bool triggers,
                                                     Scene* scene) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* w = WorldFor(scene))
    OverlapCircleEach(BroadFor(*w, mask), point, radius, mask, triggers, [&](Collider2D* c) {
      // A collider with several touching fixtures is listed once.
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
      return true;
    });
  return out;
}

int Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results, LayerMask mask,
                                     bool triggers, Scene* scene) {
  size_t n = 0;
  // Must come before the walk, since the callback stores a result before it checks for room.
  if (results.empty()) return 0;
  if (PhysicsWorld* w = WorldFor(scene))
    OverlapCircleEach(BroadFor(*w, mask), point, radius, mask, triggers, [&](Collider2D* c) {
      // Searches only the n slots filled so far; what the caller left in the others is not looked
      // at.
      if (std::find(results.begin(), results.begin() + static_cast<long>(n), c) == results.begin() + static_cast<long>(n))
        results[n++] = c;
      // Ends the walk when the span is full. With room for 2, the second distinct collider makes n
      // equal 2 and no further one is written.
      return n < results.size();
    });
  return static_cast<int>(n);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask, bool triggers, Scene* scene) {
  Collider2D* found = nullptr;
  if (PhysicsWorld* w = WorldFor(scene))
    OverlapPointEach(BroadFor(*w, mask), point, mask, triggers, [&](Collider2D* c) {
      found = c;
      return false;
    });
  // Null when no accepted collider holds the point, or when there is no world.
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask, bool triggers, Scene* scene) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* w = WorldFor(scene))
    OverlapPointEach(BroadFor(*w, mask), point, mask, triggers, [&](Collider2D* c) {
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
      return true;
    });
  return out;
}

// ---- settings

bool LoadPhysicsSettings(const std::string& path, std::string* error) {
  // Builds "path: where: what", leaving out `where` when it is empty, and returns false so that
  // each check can report and leave in one statement.
  auto fail = [&](const std::string& where, const std::string& what) {
    std::string line = path + ": " + (where.empty() ? "" : where + ": ") + what;
    // A caller that asks for the fault reports it itself.
    if (error) *error = line;
    else Log::Error(line);
    return false;
  };
  nlohmann::json doc;
  try {
    // A file that cannot be read or parsed arrives as an AssetError and is turned into the same
    // kind of failure as the checks below.
    doc = Assets::ReadJson(path, path);
  } catch (const AssetError& e) {
    return fail("", e.fault);
  }
  if (!doc.is_object()) return fail("", "the top level must be an object");

  // 1. Layer names, in index order.
  if (!doc.contains("layers")) return fail("/layers", "missing");
  const auto& layers = doc["layers"];
  if (!layers.is_array() || layers.empty()) return fail("/layers", "must be a non-empty list of names");
  // Each layer is one bit of a 32-bit mask, so a 33rd would have no bit.
  if (layers.size() > 32) return fail("/layers", "at most 32 layers, found " + std::to_string(layers.size()));
  std::vector<std::string> names;
  for (size_t i = 0; i < layers.size(); ++i) {
    std::string at = "/layers/" + std::to_string(i);
    if (!layers[i].is_string() || layers[i].get<std::string>().empty()) return fail(at, "must be a non-empty name");
    std::string n = layers[i].get<std::string>();
    // Everything below finds a layer by its name, so a name used twice would leave the second
    // index out of reach.
    if (std::find(names.begin(), names.end(), n) != names.end()) return fail(at, "layer \"" + n + "\" named twice");
    names.push_back(n);
  }
  if (names[0] != "Default") return fail("/layers/0", "layer 0 must be \"Default\"");
  // Gives the layer's index, or -1 for an unknown name, which must be caught before the index is
  // used in a shift.
  auto indexOf = [&](const std::string& n) {
    auto it = std::find(names.begin(), names.end(), n);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  };

  // 2. Rows of the matrix: a layer with a row collides only with the layers it lists.
  PhysicsSettings settings;
  auto& matrix = settings.layerMatrix;
  if (doc.contains("collisionMatrix")) {
    const auto& rows = doc["collisionMatrix"];
    if (!rows.is_object()) return fail("/collisionMatrix", "must be an object of layer name -> list of layer names");
    for (auto it = rows.begin(); it != rows.end(); ++it) {
      std::string at = "/collisionMatrix/" + it.key();
      int a = indexOf(it.key());
      if (a < 0) return fail(at, "unknown layer \"" + it.key() + "\"");
      if (!it.value().is_array()) return fail(at, "must be a list of layer names");
      uint32_t row = 0;
      for (size_t i = 0; i < it.value().size(); ++i) {
        const auto& e = it.value()[i];
        std::string eat = at + "/" + std::to_string(i);
        if (!e.is_string()) return fail(eat, "must be a layer name");
        int b = indexOf(e.get<std::string>());
        if (b < 0) return fail(eat, "unknown layer \"" + e.get<std::string>() + "\"");
        // The index is below 32 because of the limit on the number of layers.
        row |= 1u << b;
      }
      for (int b = 0; b < 32; ++b)
        if (!((row >> b) & 1u)) {
          // Clears both directions to keep the matrix symmetric. With layers Default, A and B, a
          // row for A listing only B is 0b100, so A stops colliding with Default and with itself.
          // A pair is cut if either layer's row leaves the other out, so two layers that both have
          // rows must list each other.
          matrix[a] &= ~(1u << b);
          matrix[b] &= ~(1u << a);
        }
    }
  }

  // 3. Gravity of new worlds.
  Vec2& gravity = settings.gravity;
  // A document without gravity keeps the value loaded before, whereas the other settings start
  // from the defaults of the struct.
  gravity = Loaded().gravity;
  if (doc.contains("gravity")) {
    const auto& g = doc["gravity"];
    if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
      return fail("/gravity", "must be a list of two numbers");
    gravity = {g[0].get<float>(), g[1].get<float>()};
    // Catches a number that is valid JSON but too large for a float, such as 1e300.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return fail("/gravity", "numbers out of range");
  }

  // 4. The arena's own layers, which queries for them alone search apart.
  uint32_t& ground = settings.groundLayers;
  if (doc.contains("groundLayers")) {
    const auto& g = doc["groundLayers"];
    if (!g.is_array()) return fail("/groundLayers", "must be a list of layer names");
    for (size_t i = 0; i < g.size(); ++i) {
      std::string at = "/groundLayers/" + std::to_string(i);
      if (!g[i].is_string()) return fail(at, "must be a layer name");
      int l = indexOf(g[i].get<std::string>());
      if (l < 0) return fail(at, "unknown layer \"" + g[i].get<std::string>() + "\"");
      // Listing layers 1 and 2 gives 0b110, the form BroadFor compares with a query's mask. Naming
      // a layer twice changes nothing.
      ground |= 1u << l;
    }
  }

  // 5. How far from the origin a world reaches.
  float& bound = settings.worldBound;
  if (doc.contains("worldBound")) {
    const auto& b = doc["worldBound"];
    // Anything but a number becomes 0, which the range check below refuses with the same message.
    bound = b.is_number() ? b.get<float>() : 0;
    if (!(bound >= 1 && bound <= Physics2D::kMaxWorldBound))
      return fail("/worldBound", "must be a number from 1 to " + std::to_string(static_cast<int>(Physics2D::kMaxWorldBound)));
  }

  // Reached only when every check has passed, so a failed load leaves the earlier names and
  // settings in place.
  Layers::SetNames(names);
  Loaded() = settings;
  return true;
}

// --check-content reads the layer settings the same way the game does.
ENG_CONTENT_CHECK("physics", []() {
  std::vector<AssetError> faults;
  const std::string path = Assets::ContentDir() + "/physics.json";
  std::string error;
  // Passing `error` keeps the fault out of the log and hands it back here. A successful check also
  // puts the settings into effect.
  if (!LoadPhysicsSettings(path, &error)) {
    // Cuts off the leading path and the two characters ": " because the fault carries the path
    // separately, so "physics.json: /layers: missing" becomes "/layers: missing". The minimum
    // keeps the start within the string, as substr throws beyond its end.
    std::string what = error.substr(std::min(error.size(), path.size() + 2));
    faults.emplace_back(path, "", what);
  }
  return faults;
})

}  // namespace eng
