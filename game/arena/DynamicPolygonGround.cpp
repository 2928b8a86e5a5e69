#include "game/arena/DynamicPolygonGround.h"

#include "game/arena/StaticPolygonGround.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DynamicPolygonGround)

void DynamicPolygonGround::UpdatePath() {
  _polygonCollider2D = GetComponent<eng::PolygonCollider2D>();
  if (!_polygonCollider2D) {
    SetPath({});
    return;
  }
  SetPath(BuildPath(StaticPolygonGround::WorldOutline(*_polygonCollider2D)));
}

}  // namespace sb
