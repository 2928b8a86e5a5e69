#include "game/arena/DynamicBoxGround.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DynamicBoxGround)

std::vector<eng::Vec2> DynamicBoxGround::WorldCorners(const eng::BoxCollider2D& box) {
  const eng::Transform& t = *box.transform();
  eng::Vec2 h = box.size * 0.5f, c = box.offset;
  return {t.TransformPoint(c + eng::Vec2(-h.x, h.y)), t.TransformPoint(c + eng::Vec2(h.x, h.y)),
          t.TransformPoint(c + eng::Vec2(h.x, -h.y)), t.TransformPoint(c + eng::Vec2(-h.x, -h.y))};
}

void DynamicBoxGround::UpdatePath() {
  _boxCollider2D = GetComponent<eng::BoxCollider2D>();
  if (!_boxCollider2D) {
    SetPath(std::vector<eng::Vec2>(4));
    return;
  }
  SetPath(WorldCorners(*_boxCollider2D));
}

}  // namespace sb
