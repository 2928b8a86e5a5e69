/*
 * Toggles the whole object and sizes the fill as an unclamped share of maxWidth: 0.5 of 4 gives 2.
 */
#include "game/weapons/BulletDisplayController.h"

#include "game/shared/Singleton.h"

namespace sb {

void BulletDisplayController::Show(bool isShow) { gameObject()->SetActive(isShow); }

void BulletDisplayController::ShowBulletLeft(float fillAmount) {
  if (fill) fill->size = {maxWidth * fillAmount, kHeight};
}

}  // namespace sb

using sb::BulletDisplayController;
SB_COMPONENT(BulletDisplayController)
