#pragma once
// The results screen. For now: the banner's result, the match's points, and the two ways
// on; the challenge list, the coin count-up and the rewarded multiplier come with the
// results screen.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shared/Singleton.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class EndgameUI : public Singleton<EndgameUI> {
 public:
  bool isShow = false;
  bool isWin = false;
  int timesShown = 0;
  // What the second button does where there is no menu to go back to yet (a quick
  // match quits the game); empty: back to the menu.
  std::function<void()> onQuit;

  eng::Ref<eng::Object> view;
  eng::Ref<eng::Object> bannerWin, bannerLose;
  eng::Ref<eng::ui::Label> lblDetail;
  eng::Ref<eng::ui::Button> btnContinue, btnHome;

  void SShow(bool win);
  void HHide() { isShow = false; }
  // The next match.
  void ClickContinue();
  // Back to the menu.
  void ClickHome();

  void LateUpdate() override;
  void BuildView(eng::Object* canvasRoot, const char* homeCaption = "Menu");

 private:
  RuntimeSubscription continueLink_, homeLink_;
};

}  // namespace sb
