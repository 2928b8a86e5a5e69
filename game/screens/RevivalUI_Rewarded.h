#pragma once
// The revival offers made when the player's creature dies for the first time in a match.
// Each reports exactly one result per Show to its callback: true when the player is to be
// revived. The video is the ad stand-in's sponsor screen; without one in the scene there
// is no video to watch, so the video offer runs out after its countdown. The automatic
// format is not set up, so that offer reports no revival when its countdown ends.
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/screens/GameUI.h"

namespace sb {

class RevivalUI_Rewarded : public GameUI<RevivalUI_Rewarded> {
 public:
  static constexpr const char* kWatch = "Watch";
  static constexpr const char* kNoThanks = "NoThanks";

  float timeCount = 5;
  int lblCount = 0;  // the whole seconds left, as the label shows them

  void Fields(eng::FieldVisitor& v) override {
    GameUI<RevivalUI_Rewarded>::Fields(v);
    v("timeCount", timeCount);
  }
  void Awake() override;
  eng::Ref<eng::ui::UISprite> sprFill;
  eng::Ref<eng::ui::Label> txtCount;
  eng::Ref<eng::ui::Button> btnWatchVideo, btnNoThanks;

  void Show(std::function<void(bool)> onHide);
  void ClickWatchVideo();
  void ClickNoThanks();
  void Hide(bool isRevival);
  float fillAmount = 0;  // the share of the countdown left

  void LateUpdate() override;
  void BuildView(eng::Object* canvasRoot);

 private:
  std::function<void(bool)> onHide_;
  int corouShowing_ = 0;
  eng::Sequence Countdown();
};

class RevivalUI_RewardedInterstitial : public GameUI<RevivalUI_RewardedInterstitial> {
 public:
  float timeCount = 5;
  int lblCount = 0;

  void Fields(eng::FieldVisitor& v) override {
    GameUI<RevivalUI_RewardedInterstitial>::Fields(v);
    v("timeCount", timeCount);
  }
  float fillAmount = 0;

  void Awake() override;
  void Show(std::function<void(bool)> onHide);
  void ClickNoThanks();
  void Hide(bool isRevival);

 private:
  std::function<void(bool)> onHide_;
  int corouShowing_ = 0;
  eng::Sequence Countdown();
};

}  // namespace sb
