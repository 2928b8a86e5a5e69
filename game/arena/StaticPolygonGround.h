#pragma once
// A ground that never moves: its way points are built once.
#include "engine/physics/Collider2D.h"
#include "game/arena/WorldGround.h"

namespace sb {

class StaticPolygonGround : public WorldGround {
 public:
  eng::PolygonCollider2D* _polygonCollider2D = nullptr;

  void InitPath() override { UpdatePath(); }
  void UpdatePath() override;

  // The polygon's outline in world space (its offset and the ground's transform applied).
  static std::vector<eng::Vec2> WorldOutline(const eng::PolygonCollider2D& polygon);
};

}  // namespace sb
