#pragma once
// The daily login reward. There is no reward calendar yet, so the check finds nothing to
// claim and hands straight back.
#include <functional>

#include "game/screens/GameUI.h"

namespace sb {

class DailyRewardUI : public GameUI<DailyRewardUI> {
 public:
  void CheckDaily(std::function<void()> onHide);
};

}  // namespace sb
