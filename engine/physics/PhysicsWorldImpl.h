#pragma once
// Inside of PhysicsWorld, shared by the physics room's sources only.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsUnits.h"

namespace eng {

namespace physics {

// The fixture's collider (every fixture we make carries one).
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(const b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}
// Whether two layers collide by a matrix; asked for every pair Box2D's broad-phase finds.
inline bool LayersCollide(const std::array<uint32_t, 32>& matrix, int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (matrix[a] >> b) & 1u;
}

// A broad-phase of its own for the fixtures on the ground layers. Box2D's tree also holds
// every limb of every creature, and the queries the creatures make most (is there ground
// below, is the line to that point clear) start inside their own cluster of legs, so a walk
// of that tree visits them all only to refuse them by layer. Queries that look for ground
// layers alone walk this one instead; it finds the same fixtures, since a fixture is in it
// exactly when its collider's layer is a ground layer.
//
// It follows Box2D's own proxies: whenever the world generation has moved (a step, a shape
// made or removed, a body placed by hand) the next query brings it up to date from the
// fixtures' current boxes, before it walks it.
class GroundTree {
 public:
  // Up to date for these colliders; returns the tree to walk. `shapes` moves whenever a
  // fixture is made or removed, a collider changes layer or a body is switched on or off;
  // while it stands still only the boxes of the fixtures already in the tree are read.
  const b2DynamicTree& Refresh(const std::vector<Collider2D*>& colliders, uint32_t layers, uint64_t generation,
                               uint64_t shapes);

 private:
  b2DynamicTree tree_;
  std::vector<b2FixtureProxy> members_;  // the tree's records, one per fixture part
  uint64_t generation_ = 0;
  uint64_t shapes_ = 0;
  uint32_t layers_ = 0;
};
}  // namespace physics

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
  explicit Impl(const PhysicsSettings& settings);
  ~Impl() override;

  b2World world;
  b2Body* anchor = nullptr;  // the world end of joints that have no connected body
  std::array<uint32_t, 32> layerMatrix;  // this world's own, see PhysicsSettings
  uint32_t groundLayers;
  uint64_t generation = 1;  // see PhysicsWorld::generation
  // Marks every answer kept against this world's generation as stale.
  void WorldChanged() { ++generation; }

  std::vector<Rigidbody2D*> bodies;  // parents before children
  bool bodiesUnsorted = false;
  bool anyContinuous = false;  // some body asks to be swept (see PhysicsWorld::Step)
  uint64_t sortedAt = 0;  // the hierarchy generation the order was made for
  std::vector<Collider2D*> colliders;
  std::vector<Joint2D*> joints;  // enabled, built or waiting for their bodies
  physics::GroundTree ground;
  uint64_t shapesVersion = 1;  // see GroundTree::Refresh
  void ShapesChanged() { ++shapesVersion; }

  // Contacts that touch now; removed when Box2D ends them.
  struct Touch {
    b2Contact* contact;
    Collider2D* a;
    Collider2D* b;
    bool sensor;
    bool fresh;  // began in this step: reported as enter, not yet as stay
  };
  std::vector<Touch> touching;
  std::vector<Touch> touchingSnapshot;
  unsigned touchGeneration = 0;  // counts ended contacts, to notice hooks that end some

  enum class Kind { Enter, Exit };
  struct Event {
    Kind kind;
    bool sensor;
    Ref<Collider2D> a, b;
    Collision2D seenByA;  // points and velocity as seen from a; mirrored for b
  };
  std::vector<Event> events;
  size_t eventsDelivered = 0;
  bool inStep = false;

  // b2ContactListener: record only; delivery happens after the step.
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  // b2ContactFilter: the layer matrix and ignored pairs.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  // b2DestructionListener: Box2D took joints and fixtures down with a body.
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture* f) override;

  void SyncIn(float dt);
  void KickFreeBodies(float dt, float half);
  void SyncOut();
  void Deliver();
  void SortBodies();
  void FillCollision(b2Contact* c, Collider2D* a, Collider2D* b, Collision2D& out) const;
};

}  // namespace eng
