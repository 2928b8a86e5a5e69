#pragma once
// The online bonus: after five minutes of play since the game started or since the last
// claim, the menu's bonus button opens this screen, which pays 1000 + 100 x level coins
// (the content's figures), doubled by a sponsor break. One claim is paid per showing.
#include <chrono>
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/SaveValues.h"
#include "game/screens/GameUI.h"

namespace sb {

class OnlineBonusUI : public GameUI<OnlineBonusUI> {
 public:
  static constexpr const char* kClaim = "Claim";
  static constexpr const char* kClaimX2 = "ClaimX2";
  static constexpr const char* kBack = "Back";

  int64_t baseCoins = 1000, coinsPerLevel = 100;
  float waitSeconds = 300;
  eng::Ref<eng::ui::Label> lblEarnAmount, lblClaimX2;
  eng::Ref<eng::ui::Button> btnClaimX2;

  // The wait starts over with every start of the menu scene.
  void Awake() override;
  void LateUpdate() override;

  int64_t earnAmount();
  void SShow() override;
  void ClickClaim();
  void ClickClaimX2();
  void ClickBack();
  void Claim(int64_t value);
  // Makes the bonus available at once.
  void SetCanReward();

  // The start of the current wait. A moment later than now (the clock was set back)
  // reads, and is stored, as now: the wait is never longer than its length.
  SaveValues::Moment LastTimeOnlineReward();
  void SetLastTimeOnlineReward(SaveValues::Moment moment);
  // What is left of the wait; zero once the bonus is available.
  std::chrono::seconds TimeLeft();
  // "mm:ss"; a span of an hour or more keeps all its minutes ("75:00").
  static std::string FormatTimeLeft(std::chrono::seconds left);

  void BuildView(eng::Object* canvasRoot);

 private:
  bool claimed_ = false;
  SaveValues::Moment Now();
};

}  // namespace sb
