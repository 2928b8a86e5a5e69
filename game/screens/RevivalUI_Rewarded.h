#pragma once
// The revival offers made when the player's creature dies for the first time in a match.
// Each reports exactly one result per Show to its callback: true when the player is to be
// revived. Without the rewarded-ad network there is no video to watch, so the video
// offer runs out after its countdown and the automatic one reports no revival at once.
#include <functional>

#include "game/shared/Singleton.h"

namespace sb {

class RevivalUI_Rewarded : public Singleton<RevivalUI_Rewarded> {
 public:
  float timeCount = 5;
  bool isShow = false;
  int lblCount = 0;  // the whole seconds left, as the label shows them

  void Fields(eng::FieldVisitor& v) override {
    Singleton<RevivalUI_Rewarded>::Fields(v);
    v("timeCount", timeCount);
  }
  void Show(std::function<void(bool)> onHide);
  void ClickWatchVideo();
  void ClickNoThanks();
  void Hide(bool isRevival);

 private:
  std::function<void(bool)> onHide_;
  int corouShowing_ = 0;
  eng::Sequence Countdown();
};

class RevivalUI_RewardedInterstitial : public Singleton<RevivalUI_RewardedInterstitial> {
 public:
  float timeCount = 5;
  bool isShow = false;
  int lblCount = 0;

  void Fields(eng::FieldVisitor& v) override {
    Singleton<RevivalUI_RewardedInterstitial>::Fields(v);
    v("timeCount", timeCount);
  }
  void Show(std::function<void(bool)> onHide);
  void ClickNoThanks();
  void Hide(bool isRevival);

 private:
  std::function<void(bool)> onHide_;
  int corouShowing_ = 0;
  eng::Sequence Countdown();
};

}  // namespace sb
