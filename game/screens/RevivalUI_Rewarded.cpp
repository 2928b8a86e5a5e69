#include "game/screens/RevivalUI_Rewarded.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sb {

SB_COMPONENT(RevivalUI_Rewarded)
SB_COMPONENT(RevivalUI_RewardedInterstitial)

namespace {

// Counts down in real time: the match slows or pauses the game while the offer is open.
// Returns once the time has run out.
eng::Sequence CountDown(float timeCount, int& label) {
  float timeShow = eng::Time::realtimeSinceStartup();
  for (;;) {
    float left = timeCount - (eng::Time::realtimeSinceStartup() - timeShow);
    if (left <= 0) co_return;
    label = static_cast<int>(std::ceil(left));
    co_await eng::WaitForSecondsRealtime{0.0167f};
  }
}

void Report(std::function<void(bool)>& onHide, bool isRevival) {
  eng::Log::Info(std::string("Revival: ") + (isRevival ? "True" : "False"));
  auto cb = std::move(onHide);
  onHide = nullptr;
  if (cb) cb(isRevival);
}

}  // namespace

void RevivalUI_Rewarded::Show(std::function<void(bool)> onHide) {
  isShow = true;
  onHide_ = std::move(onHide);
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = StartCoroutine(Countdown());
}

eng::Sequence RevivalUI_Rewarded::Countdown() {
  co_await CountDown(timeCount, lblCount);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_Rewarded::ClickWatchVideo() {
  // No rewarded-ad network: no video is ever ready, so the countdown goes on.
  eng::Log::Info("RevivalUI_Rewarded: no rewarded video ready");
}

void RevivalUI_Rewarded::ClickNoThanks() {
  if (!isShow) return;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_Rewarded::Hide(bool isRevival) {
  if (!isShow) return;  // one result per Show
  isShow = false;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Report(onHide_, isRevival);
}

void RevivalUI_RewardedInterstitial::Show(std::function<void(bool)> onHide) {
  isShow = true;
  onHide_ = std::move(onHide);
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = StartCoroutine(Countdown());
}

eng::Sequence RevivalUI_RewardedInterstitial::Countdown() {
  co_await CountDown(timeCount, lblCount);
  corouShowing_ = 0;
  // The rewarded interstitial is not set up: the request is refused at once.
  Hide(false);
}

void RevivalUI_RewardedInterstitial::ClickNoThanks() {
  if (!isShow) return;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_RewardedInterstitial::Hide(bool isRevival) {
  if (!isShow) return;
  isShow = false;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Report(onHide_, isRevival);
}

}  // namespace sb
