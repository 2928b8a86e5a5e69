#pragma once
// A polygon ground that may move or turn (a seesaw, a spinning cross): its way points
// are rebuilt every frame so they stay on its outline.
#include "engine/physics/Collider2D.h"
#include "game/arena/WorldGround.h"

namespace sb {

class DynamicPolygonGround : public WorldGround {
 public:
  eng::PolygonCollider2D* _polygonCollider2D = nullptr;

  void InitPath() override { UpdatePath(); }
  void UpdatePath() override;
  void Update() override { UpdatePath(); }
};

}  // namespace sb
