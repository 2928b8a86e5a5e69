#include "game/screens/RevivalUI_Rewarded.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"

namespace sb {

SB_COMPONENT(RevivalUI_Rewarded)
SB_COMPONENT(RevivalUI_RewardedInterstitial)

namespace {

// Counts down in real time: the match slows or pauses the game while the offer is open.
// The clock holds while a video is on: the offer must not run out under the video the
// player chose to watch for it. Returns once the time has run out.
eng::Sequence CountDown(const sb::AdsBridge& ads, float timeCount, int& label, float& fill) {
  float timeShow = eng::Time::realtimeSinceStartup();
  float last = timeShow;
  for (;;) {
    float now = eng::Time::realtimeSinceStartup();
    if (ads.IsShowing()) timeShow += now - last;
    last = now;
    float left = timeCount - (now - timeShow);
    if (left <= 0) co_return;
    label = static_cast<int>(std::ceil(left));
    fill = timeCount > 0 ? left / timeCount : 0;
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

void RevivalUI_Rewarded::Awake() {
  GameUI<RevivalUI_Rewarded>::Awake();
  AddAction(kWatch, [this] { ClickWatchVideo(); });
  AddAction(kNoThanks, [this] { ClickNoThanks(); });
  backAction = kNoThanks;
}

void RevivalUI_Rewarded::Show(std::function<void(bool)> onHide) {
  SShow();
  Focus(kWatch);
  onHide_ = std::move(onHide);
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = StartCoroutine(Countdown());
}

eng::Sequence RevivalUI_Rewarded::Countdown() {
  co_await CountDown(AdsBridge::Of(*scene()), timeCount, lblCount, fillAmount);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_Rewarded::ClickWatchVideo() {
  if (!IsShow) return;
  // Without a video ready (or with one already on) nothing happens and the countdown
  // goes on.
  AdsBridge::Of(*scene()).ShowRewardedAd([this] {
    if (!IsShow) return;
    if (corouShowing_) StopCoroutine(corouShowing_);
    corouShowing_ = 0;
    Hide(true);
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_Revival");
  });
}

// The keys go to the sponsor's video while it runs over the offer (it is the screen shown
// last), so the Back that closes the video is no answer to the offer.
void RevivalUI_Rewarded::LateUpdate() {
  if (!IsShow) return;
  if (txtCount) txtCount->text = std::to_string(lblCount);
  if (sprFill) sprFill->fillAmount = fillAmount;
  // With the sponsor breaks switched off there is no video to revive with.
  if (btnWatchVideo) {
    AdsBridge& ads = AdsBridge::Of(*scene());
    const bool video = ads.IsRewardedAvailable() || ads.IsShowing();
    btnWatchVideo->SetInteractable(video);
    if (auto* caption = btnWatchVideo->GetComponentInChildren<eng::ui::Label>())
      caption->text = video ? "Watch & revive" : "No video available";
  }
}

void RevivalUI_Rewarded::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Revival View");
  Backdrop(root, 0.45f);
  UISprite* panel = Panel(root, "Panel", {}, {520, 380});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 135}, 480, "Back into the fight?", 40, kGold);
  // The countdown: a ring that empties around the seconds left.
  auto* ring = Child(p, "Ring", {0, 40})->AddComponent<UISprite>();
  ring->sprite = "ui_ring";
  ring->size = {120, 120};
  ring->color = {0.42f, 0.78f, 1, 1};
  ring->fillMethod = FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->depth = 2;
  sprFill = ring;
  txtCount = Text(p, "Count", {0, 40}, 120, "", 54);
  Button* watch = CaptionButton(p, "Watch Button", {0, -70}, {340, 76}, "Watch & revive", kGo);
  Button* no = CaptionButton(p, "No Thanks Button", {0, -145}, {220, 50}, "No thanks", kNeutral);
  KeyCap(p, {216, -70}, 76, DesktopControls::kConfirm);
  KeyCap(p, {178, -145}, 116, DesktopControls::kBack);
  btnWatchVideo = watch;
  btnNoThanks = no;
  Bind(kWatch, watch->GetComponent<UISprite>());
  Bind(kNoThanks, no->GetComponent<UISprite>());
  SetGroup(root);
}

void RevivalUI_Rewarded::ClickNoThanks() {
  if (!IsShow) return;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_Rewarded::Hide(bool isRevival) {
  if (!IsShow) return;  // one result per Show
  HHide();
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Report(onHide_, isRevival);
}

void RevivalUI_RewardedInterstitial::Awake() {
  GameUI<RevivalUI_RewardedInterstitial>::Awake();
  AddAction("NoThanks", [this] { ClickNoThanks(); });
  backAction = "NoThanks";
}

void RevivalUI_RewardedInterstitial::Show(std::function<void(bool)> onHide) {
  SShow();
  onHide_ = std::move(onHide);
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = StartCoroutine(Countdown());
}

eng::Sequence RevivalUI_RewardedInterstitial::Countdown() {
  co_await CountDown(AdsBridge::Of(*scene()), timeCount, lblCount, fillAmount);
  corouShowing_ = 0;
  if (!AdsBridge::Of(*scene()).ShowRewardedInterstitial([this] { Hide(true); }, [this] { Hide(false); })) Hide(false);
}

void RevivalUI_RewardedInterstitial::ClickNoThanks() {
  if (!IsShow) return;
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Hide(false);
}

void RevivalUI_RewardedInterstitial::Hide(bool isRevival) {
  if (!IsShow) return;
  HHide();
  if (corouShowing_) StopCoroutine(corouShowing_);
  corouShowing_ = 0;
  Report(onHide_, isRevival);
}

}  // namespace sb
