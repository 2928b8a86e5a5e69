#pragma once
// The results screen: the win or lose banner, the match's four in-match challenges with
// the coins each one pays (three times its reward when reached), counted up row by row
// into the balance, then the sponsor break that pays five times the total once more, and
// the ways on: the next match or the menu.
//
// The count-up credits each row's coins as it ends; leaving the screen before it has
// ended finishes it at once and credits the rest, so every coin already counted into
// the missions' statistics is paid (closing the game does the same). The x5 offer pays
// once per showing.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"

namespace sb {

class EndgameUI : public GameUI<EndgameUI> {
 public:
  static constexpr const char* kContinue = "Continue";
  static constexpr const char* kHome = "Home";
  static constexpr const char* kWatchVideo = "WatchVideo";
  static constexpr int kRows = 4;
  static constexpr float kRowSeconds = 0.4f;  // game time each row counts for

  // One challenge row.
  struct IngameChallengerItemUI {
    std::string spriteName, description;
    float endValue = 0;  // the coins the row pays
    float shown = 0;     // what its label shows now
    bool credited = false;
    float alpha = 1;
    std::string coinText = "+0";
    eng::Ref<eng::ui::UISprite> image;
    eng::Ref<eng::ui::Label> lblDescription, lblCoinEarn;
    eng::Ref<eng::ui::AlphaGroup> fade;
  };

  bool isWin = false;
  int timesShown = 0;
  float totalCoin = 0;
  std::vector<IngameChallengerItemUI> ingameChallengerItemUis = std::vector<IngameChallengerItemUI>(kRows);
  // What the second button does where there is no menu to go back to (a quick match
  // quits the game); empty: back to the menu.
  std::function<void()> onQuit;

  eng::Ref<eng::Object> bannerWin, bannerLose, bottomButtons, buttonWatchVideo;
  eng::Ref<eng::ui::Label> lblDetail, lblCoinEarnWatchVideo;
  eng::Ref<eng::ui::Button> btnContinue, btnHome, btnWatchVideo;

  void Awake() override;
  void LateUpdate() override;
  // A game closed during the count-up still credits it.
  void OnDestroy() override;
  void SShow(bool win);
  void HHide() override;
  void ClickWatchVideo();
  // The next match.
  void ClickContinue();
  // Back to the menu.
  void ClickHome();
  void ShowButton();
  void HideButton();

  // The count-up is running.
  bool CountingUp() const { return countUp_ != 0; }
  // The bottom buttons are in: the count-up and its pause are over.
  bool ButtonsShown() const { return buttonsShown_; }
  // The x5 offer is on screen (after a count-up that paid something, until watched).
  bool WatchVideoShown() const { return watchShown_; }
  bool WatchVideoPaid() const { return x5Paid_; }
  // Ends the count-up at once, crediting what the rows have not credited yet.
  void FinishCountUp();

  void BuildView(eng::Object* canvasRoot, const char* homeCaption = "Menu");

 private:
  int countUp_ = 0;
  bool buttonsShown_ = false, watchShown_ = false, x5Paid_ = false;
  eng::Sequence CountUp();
  void Credit(IngameChallengerItemUI& row);
  void SetWatchShown(bool shown);
};

}  // namespace sb
