#pragma once
// The results screen. For now: the banner's result, the match's points, and the two ways
// on; the challenge list, the coin count-up and the rewarded multiplier come with the
// results screen.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/GameUI.h"

namespace sb {

class EndgameUI : public GameUI<EndgameUI> {
 public:
  static constexpr const char* kContinue = "Continue";
  static constexpr const char* kHome = "Home";

  bool isWin = false;
  int timesShown = 0;
  // What the second button does where there is no menu to go back to (a quick match
  // quits the game); empty: back to the menu.
  std::function<void()> onQuit;

  eng::Ref<eng::Object> bannerWin, bannerLose;
  eng::Ref<eng::ui::Label> lblDetail;
  eng::Ref<eng::ui::Button> btnContinue, btnHome;

  void Awake() override;
  void SShow(bool win);
  // The next match.
  void ClickContinue();
  // Back to the menu.
  void ClickHome();

  void BuildView(eng::Object* canvasRoot, const char* homeCaption = "Menu");
};

}  // namespace sb
