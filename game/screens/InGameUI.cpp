#include "game/screens/InGameUI.h"

namespace sb {

SB_COMPONENT(InGameUI)

void InGameUI::SShow() {
  isShow = true;
  shownTimes.clear();
}

}  // namespace sb
