#pragma once
// The results screen. For now: the banner's result and the two ways on; the challenge
// list, the coin count-up and the rewarded multiplier come with the results screen.
#include "game/shared/Singleton.h"

namespace sb {

class EndgameUI : public Singleton<EndgameUI> {
 public:
  bool isShow = false;
  bool isWin = false;
  int timesShown = 0;

  void SShow(bool win);
  void HHide() { isShow = false; }
  // The next match.
  void ClickContinue();
  // Back to the menu.
  void ClickHome();
};

}  // namespace sb
