#pragma once
// A box ground that may move (a crate, a hanging platform). Its four way points are the
// box's corners, top left first and then clockwise, rebuilt every frame: a creature on
// the box walks along its top, and a wandering one steps to a corner of the box instead
// of towards the middle of the world.
#include "engine/physics/Collider2D.h"
#include "game/arena/WorldGround.h"

namespace sb {

class DynamicBoxGround : public WorldGround {
 public:
  eng::BoxCollider2D* _boxCollider2D = nullptr;

  void InitPath() override { UpdatePath(); }
  void UpdatePath() override;
  void Update() override { UpdatePath(); }

  // Top left, top right, bottom right, bottom left, in world space.
  static std::vector<eng::Vec2> WorldCorners(const eng::BoxCollider2D& box);
};

}  // namespace sb
