/*
 * Fits a SpriteMask to the object's sprite once at start, adding the mask if needed.
 */
#include "game/arena/SpriteMasker.h"

#include "engine/render/SpriteRenderer.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(SpriteMasker)

void SpriteMasker::Start() {
  auto* mask = GetComponent<eng::SpriteMask>();
  if (!mask) mask = gameObject()->AddComponent<eng::SpriteMask>();
  auto* sprite = GetComponent<eng::SpriteRenderer>();
  if (!sprite) return;
  // Our masks cut a rectangle: the sprite's own.
  eng::Vec2 size = sprite->DrawSize();
  // The offset leads from the pivot to the middle: a 4 by 2 sprite with pivot (0, 0) gives (2, 1).
  mask->size = size;
  mask->offset = {(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
}

}  // namespace sb
