#include "engine/physics/PhysicsWorldImpl.h"

namespace eng::physics {

void GroundTree::Drop(Slot& s) {
  for (auto& p : s.children) tree_.DestroyProxy(p->proxyId);
  s.children.clear();
}

const b2DynamicTree& GroundTree::Refresh(const std::vector<Collider2D*>& colliders, uint32_t layers,
                                         uint64_t generation, uint64_t shapes) {
  if (generation == generation_ && layers == layers_ && shapes == shapes_) return tree_;
  generation_ = generation;
  if (layers == layers_ && shapes == shapes_) {
    // The same fixtures as before; only where they are may have changed.
    for (b2FixtureProxy* p : members_) {
      p->aabb = p->fixture->GetAABB(p->childIndex);
      tree_.MoveProxy(p->proxyId, p->aabb, b2Vec2_zero);
    }
    return tree_;
  }
  layers_ = layers;
  shapes_ = shapes;
  members_.clear();
  const uint64_t pass = ++pass_;
  for (const Collider2D* c : colliders) {
    int layer = c->layer();
    if (layer < 0 || layer >= 32 || !((layers >> layer) & 1u)) continue;
    for (b2Fixture* f : c->fixtures_) {
      // A body switched off has no proxies in Box2D's tree either: no query finds it.
      if (!f->GetBody()->IsEnabled()) continue;
      Slot& s = slots_[f];
      s.seen = pass;
      const int32 n = f->GetShape()->GetChildCount();
      // Box2D reuses a freed fixture's memory, so a slot found again may belong to a new
      // shape: its boxes are read afresh below, and a different count of parts starts over.
      if (static_cast<int32>(s.children.size()) != n) Drop(s);
      if (s.children.empty()) {
        for (int32 i = 0; i < n; ++i) {
          auto p = std::make_unique<b2FixtureProxy>();
          p->fixture = f;
          p->childIndex = i;
          p->aabb = f->GetAABB(i);
          p->proxyId = tree_.CreateProxy(p->aabb, p.get());
          members_.push_back(p.get());
          s.children.push_back(std::move(p));
        }
        continue;
      }
      for (auto& p : s.children) {
        p->aabb = f->GetAABB(p->childIndex);
        // Leaves the tree alone while the fattened box still holds the shape.
        tree_.MoveProxy(p->proxyId, p->aabb, b2Vec2_zero);
        members_.push_back(p.get());
      }
    }
  }
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (it->second.seen == pass) {
      ++it;
      continue;
    }
    Drop(it->second);
    it = slots_.erase(it);
  }
  return tree_;
}

}  // namespace eng::physics
