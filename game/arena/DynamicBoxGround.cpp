/*
 * Keeps a box ground's four way points on its corners, skipping the rebuild when MadeFromTheSame
 * reports no change.
 */
#include "game/arena/DynamicBoxGround.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DynamicBoxGround)

std::vector<eng::Vec2> DynamicBoxGround::WorldCorners(const eng::BoxCollider2D& box) {
  const eng::Transform& t = *box.transform();
  eng::Vec2 h = box.size * 0.5f, c = box.offset;
  // Corners are taken in the box's own space and then transformed, so they follow its turn and
  // scale. A 4 by 2 box without offset starts from (-2, 1), (2, 1), (2, -1), (-2, -1).
  return {t.TransformPoint(c + eng::Vec2(-h.x, h.y)), t.TransformPoint(c + eng::Vec2(h.x, h.y)),
          t.TransformPoint(c + eng::Vec2(h.x, -h.y)), t.TransformPoint(c + eng::Vec2(-h.x, -h.y))};
}

void DynamicBoxGround::UpdatePath() {
  _boxCollider2D = GetComponent<eng::BoxCollider2D>();
  if (!_boxCollider2D) {
    ForgetMadeFrom();
    // Without a box the path still holds four points.
    SetPath(std::vector<eng::Vec2>(4));
    return;
  }
  const eng::BoxCollider2D& box = *_boxCollider2D;
  if (MadeFromTheSame({box.size.x, box.size.y, box.offset.x, box.offset.y})) return;
  SetPath(WorldCorners(box));
}

}  // namespace sb
