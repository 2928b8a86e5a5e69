#include "engine/physics/PhysicsWorldImpl.h"

namespace eng::physics {

const b2DynamicTree& GroundTree::Refresh(const std::vector<Collider2D*>& colliders, uint32_t layers,
                                         uint64_t generation, uint64_t shapes) {
  if (generation == generation_ && layers == layers_ && shapes == shapes_) return tree_;
  generation_ = generation;
  if (layers == layers_ && shapes == shapes_) {
    // The same fixtures as before; only where they are may have changed. A box still
    // inside its fattened one leaves the tree alone.
    for (b2FixtureProxy& p : members_) {
      p.aabb = p.fixture->GetAABB(p.childIndex);
      tree_.MoveProxy(p.proxyId, p.aabb, b2Vec2_zero);
    }
    return tree_;
  }
  // Other fixtures: the tree is made again, from the list first, so that the records it
  // points to stay where they are.
  layers_ = layers;
  shapes_ = shapes;
  for (const b2FixtureProxy& p : members_) tree_.DestroyProxy(p.proxyId);
  members_.clear();
  for (const Collider2D* c : colliders) {
    int layer = c->layer();
    if (layer < 0 || layer >= 32 || !((layers >> layer) & 1u)) continue;
    for (b2Fixture* f : c->fixtures_) {
      // A body switched off has no proxies in Box2D's tree either: no query finds it.
      if (!f->GetBody()->IsEnabled()) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2FixtureProxy& p = members_.emplace_back();
        p.fixture = f;
        p.childIndex = i;
        p.aabb = f->GetAABB(i);
      }
    }
  }
  for (b2FixtureProxy& p : members_) p.proxyId = tree_.CreateProxy(p.aabb, &p);
  return tree_;
}

}  // namespace eng::physics
