#include "game/screens/DailyRewardUI.h"

namespace sb {

SB_COMPONENT(DailyRewardUI)

void DailyRewardUI::CheckDaily(std::function<void()> onHide) {
  if (onHide) onHide();
}

}  // namespace sb
