#include "game/match/MatchControls.h"

namespace sb {

void MatchControls::Reset() {
  enableController = nullptr;
  disableController = nullptr;
  enableOverviewCamera = nullptr;
  disableOverviewCamera = nullptr;
  enableChooseWeaponView = nullptr;
  disableChooseWeaponsView = nullptr;
  setMainTarget = nullptr;
  addSubTarget = nullptr;
}

}  // namespace sb
