/*
 * Rebuilds the way points from the polygon's world outline, using the same outline function as the
 * static ground, unless MadeFromTheSame reports no change.
 */
#include "game/arena/DynamicPolygonGround.h"

#include "game/arena/StaticPolygonGround.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DynamicPolygonGround)

void DynamicPolygonGround::UpdatePath() {
  _polygonCollider2D = GetComponent<eng::PolygonCollider2D>();
  if (!_polygonCollider2D) {
    ForgetMadeFrom();
    // Without a polygon the path is emptied, so no old outline stays behind.
    SetPath({});
    return;
  }
  const eng::PolygonCollider2D& polygon = *_polygonCollider2D;
  if (MadeFromTheSame({polygon.offset.x, polygon.offset.y}, polygon.points)) return;
  SetPath(BuildPath(StaticPolygonGround::WorldOutline(polygon)));
}

}  // namespace sb
