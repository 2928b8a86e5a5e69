/*
 * Runs a timed coin bonus: it keeps the moment the wait began in the save store and works out the
 * time left from the game clock, without a running timer. Awake and each claim restart the wait by
 * storing the current moment. Both claim buttons end in Claim, which pays, restarts the wait and
 * hides the screen; the doubled one gets there through the callback of a rewarded video. The
 * claimed_ flag, reset by SShow, lets one payment through per showing.
 */
#include "game/screens/OnlineBonusUI.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "game/control/DesktopControls.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"
#include "game/progression/DailyRewardData.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"
#include "game/shared/GameClock.h"

namespace sb {

SB_COMPONENT(OnlineBonusUI)

void OnlineBonusUI::Awake() {
  GameUI<OnlineBonusUI>::Awake();
  AddAction(kClaimX2, [this] { ClickClaimX2(); });
  AddAction(kClaim, [this] { ClickClaim(); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
  try {
    // The figures are copied only after the load has succeeded, so a failed load leaves all three
    // at their defaults.
    const DailyRewardData* data = DailyRewardData::Load();
    baseCoins = data->onlineBonusBaseCoins;
    coinsPerLevel = data->onlineBonusCoinsPerLevel;
    waitSeconds = data->onlineBonusWaitSeconds;
  } catch (const eng::AssetError& e) {
    eng::Log::Warning(std::string("online bonus: ") + e.what() + "; the built-in figures are used");
  }
  SetLastTimeOnlineReward(Now());
}

SaveValues::Moment OnlineBonusUI::Now() { return GameClock::Of(*scene()).NowInstant(); }

// At level 5 with the built-in figures this is 5 * 100 + 1000 = 1500 coins, or 3000 when doubled.
int64_t OnlineBonusUI::earnAmount() { return UserData::Of(*scene()).CurrentLevel() * coinsPerLevel + baseCoins; }

SaveValues::Moment OnlineBonusUI::LastTimeOnlineReward() {
  eng::Storage& store = UserData::Of(*scene()).Store();
  const SaveValues::Moment last = SaveValues::GetMoment(store, SaveKeys::LastTimeOnlineReward);
  const SaveValues::Moment now = Now();
  if (last <= now) return last;
  SaveValues::SetMoment(store, SaveKeys::LastTimeOnlineReward, now);
  return now;
}

void OnlineBonusUI::SetLastTimeOnlineReward(SaveValues::Moment moment) {
  SaveValues::SetMoment(UserData::Of(*scene()).Store(), SaveKeys::LastTimeOnlineReward, moment);
}

std::chrono::seconds OnlineBonusUI::TimeLeft() {
  using namespace std::chrono;
  // With a wait of 300 s and 0.4 s gone, 299.6 s are left and round up to 300. At exactly the
  // ready moment the difference is zero, so the result is zero there too.
  const auto ready = LastTimeOnlineReward() + duration_cast<SaveValues::Moment::duration>(duration<float>(waitSeconds));
  const auto now = Now();
  if (now > ready) return seconds(0);
  // Whole seconds, rounded up: the timer reads 05:00 right after a claim, never 00:00
  // before the bonus is there.
  return ceil<seconds>(ready - now);
}

std::string OnlineBonusUI::FormatTimeLeft(std::chrono::seconds left) {
  // A negative span is held at zero; 125 s prints as 02:05.
  const long long s = std::max<long long>(0, left.count());
  char out[32];
  std::snprintf(out, sizeof out, "%02lld:%02lld", s / 60, s % 60);
  return out;
}

void OnlineBonusUI::SShow() {
  claimed_ = false;
  if (lblEarnAmount) lblEarnAmount->text = std::to_string(earnAmount());
  GameUI<OnlineBonusUI>::SShow();
  Focus(kClaimX2);
}

void OnlineBonusUI::ClickClaim() {
  // No plain claim while a video plays: it would pay the single amount and hide the screen, and
  // the video's callback would then find nothing to pay.
  if (!IsShow || AdsBridge::Of(*scene()).IsShowing() || !CanClick()) return;
  Claim(earnAmount());
}

void OnlineBonusUI::ClickClaimX2() {
  if (!IsShow || claimed_ || !CanClick()) return;
  AdsBridge::Of(*scene()).ShowRewardedAd([this] {
    // The callback can come long after the press, so the state is tested again: the screen may
    // have been left or the bonus paid meanwhile.
    if (!IsShow || claimed_) return;
    Claim(earnAmount() * 2);
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_OnlineBonus");
  });
}

void OnlineBonusUI::ClickBack() {
  if (IsShow) HHide();
}

void OnlineBonusUI::Claim(int64_t value) {
  if (claimed_) return;
  // Set before paying, so a call that comes back in while the coins are being added is turned
  // away.
  claimed_ = true;
  UserData::Of(*scene()).EarnCurrency(Currency(CurrencyType::Coin, value));
  SetLastTimeOnlineReward(Now());
  eng::Log::Info("online bonus: " + std::to_string(value) + " coins");
  HHide();
}

void OnlineBonusUI::SetCanReward() {
  // Moves the start back by one full wait, so TimeLeft finds the ready moment already reached.
  SetLastTimeOnlineReward(Now() - std::chrono::duration_cast<SaveValues::Moment::duration>(
                                      std::chrono::duration<float>(waitSeconds)));
}

void OnlineBonusUI::LateUpdate() {
  if (!IsShow) return;
  const bool video = AdsBridge::Of(*scene()).IsRewardedAvailable();
  if (btnClaimX2) btnClaimX2->SetInteractable(video);
  if (lblClaimX2) lblClaimX2->text = video ? "Sponsor break: x2" : "No video available";
}

void OnlineBonusUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Online Bonus View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {640, 400});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 150}, 500, "Online bonus", 44, kGold);
  Text(p, "Subtitle", {0, 104}, 500, "Thanks for playing!", 22, kMuted);
  Picture(p, "Coin", {-70, 24}, {72, 72}, "menu/icon_coin", eng::Color::White())->depth = 3;
  lblEarnAmount = Text(p, "Amount", {40, 24}, 200, "", 48, kGold);
  Button* x2 = CaptionButton(p, "Claim X2 Button", {0, -70}, {340, 70}, "", kGo);
  lblClaimX2 = x2->GetComponentInChildren<Label>();
  Button* claim = CaptionButton(p, "Claim Button", {-90, -148}, {160, 52}, "Claim", kNeutral);
  Button* back = CaptionButton(p, "Back Button", {90, -148}, {160, 52}, "Later", kNeutral);
  KeyCap(p, {224, -70}, 76, DesktopControls::kConfirm);
  KeyCap(p, {240, -148}, 116, DesktopControls::kBack);
  btnClaimX2 = x2;
  Bind(kClaimX2, x2->GetComponent<UISprite>());
  Bind(kClaim, claim->GetComponent<UISprite>());
  Bind(kBack, back->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb
