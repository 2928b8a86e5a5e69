/*
 * Turns the collider's local points into a world outline, then into way points through BuildPath
 * and SetPath.
 */
#include "game/arena/StaticPolygonGround.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(StaticPolygonGround)

std::vector<eng::Vec2> StaticPolygonGround::WorldOutline(const eng::PolygonCollider2D& polygon) {
  std::vector<eng::Vec2> out;
  out.reserve(polygon.points.size());
  const eng::Transform& t = *polygon.transform();
  // The offset is added before the transform, so it turns and scales with the ground.
  for (eng::Vec2 p : polygon.points) out.push_back(t.TransformPoint(p + polygon.offset));
  return out;
}

void StaticPolygonGround::UpdatePath() {
  _polygonCollider2D = GetComponent<eng::PolygonCollider2D>();
  // Without a collider, an empty path replaces any earlier one.
  if (!_polygonCollider2D) {
    SetPath({});
    return;
  }
  SetPath(BuildPath(WorldOutline(*_polygonCollider2D)));
}

}  // namespace sb
