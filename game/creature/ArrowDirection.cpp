/*
 * Turns this object to the creature's movement direction and shows the arrow only while there is
 * one.
 */
#include "game/creature/ArrowDirection.h"

#include "game/creature/SpiderController.h"
#include "game/shared/Singleton.h"

namespace sb {

void ArrowDirection::Awake() { _spiderController = GetComponentInParent<SpiderController>(); }

void ArrowDirection::Update() {
  if (!_spiderController) return;
  eng::Vec2 m = _spiderController->GetMoveDirection();
  eng::Object* a = arrow.get();
  // Below 0.1 the rotation is left alone, so the last heading is kept while the arrow is hidden.
  if (m.Length() < 0.1f) {
    if (a) a->SetActive(false);
    return;
  }
  if (a) a->SetActive(true);
  transform()->SetRotation(eng::Vec2::SignedAngle({1, 0}, m));
}

SB_COMPONENT(ArrowDirection)

}  // namespace sb
