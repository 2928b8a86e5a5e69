/*
 * Offers one tile of a reward cycle per day and pays it plain or doubled. Awake loads the tiles,
 * BuildView makes a widget set for each, and CheckDaily decides whether to open the screen or to
 * run the caller's callback at once. Both claim buttons end in Claim, which pays and hides; HHide
 * then runs the callback, so the caller goes on whichever way the screen closes. The last offered
 * day and the position in the cycle live in the save, while claimed_ and todayEarn belong to the
 * current offer.
 */
#include "game/screens/DailyRewardUI.h"

#include <string>

#include "engine/core/Log.h"
#include "game/control/DesktopControls.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"
#include "game/shared/GameClock.h"

namespace sb {

SB_COMPONENT(DailyRewardUI)

namespace {
// Whole days print without decimals: 3 gives "Day 3", while 2.5 gives "Day 2.500000".
std::string DayText(float day) {
  const float whole = static_cast<float>(static_cast<int64_t>(day));
  return "Day " + (whole == day ? std::to_string(static_cast<int64_t>(day)) : std::to_string(day));
}
}  // namespace

void DailyRewardUI::Awake() {
  GameUI<DailyRewardUI>::Awake();
  AddAction(kClaim, [this] { ClickClaim(); });
  AddAction(kClaimX2, [this] { ClickClaimX2(); });
  defaultFocus = kClaimX2;
  backAction = kClaim;  // leaving takes the plain reward
  // A failed load must not cost the player the reward, so an AssetError falls back to the default
  // tiles. Other exceptions pass through.
  try {
    UseTiles(*DailyRewardData::Load());
  } catch (const eng::AssetError& e) {
    eng::Log::Warning(std::string("daily reward: ") + e.what() + "; the built-in tiles are used");
    UseTiles(DailyRewardData::Default());
  }
}

// Replaces the whole list and leaves the widget references empty, so it has to run before
// BuildView, which fills them in for the tiles it finds.
void DailyRewardUI::UseTiles(const DailyRewardData& data) {
  dailyRewardItemUis.clear();
  for (const DailyRewardTile& t : data.tiles) dailyRewardItemUis.push_back({t.day, t.earnAmount, false, {}, {}, {}});
}

// The remainder takes the sign of the stored count, so a negative one is lifted back into range.
// With five tiles, 7 gives 2 and -1 gives 4. Zero tiles gives 0, which is no valid index;
// CheckDaily turns an empty list away beforehand.
int DailyRewardUI::TileIndex(int storedCount, int tileCount) {
  if (tileCount <= 0) return 0;
  const int i = storedCount % tileCount;
  return i < 0 ? i + tileCount : i;
}

void DailyRewardUI::CheckDaily(std::function<void()> onHide) {
  onHide_ = std::move(onHide);
  UserData& save = UserData::Of(*scene());
  const SaveValues::Day today = GameClock::Of(*scene()).Today();
  // The day must be strictly later than the stored one, so a second start on the same day, or a
  // clock set back, brings no new offer.
  if (dailyRewardItemUis.empty() || !(today > SaveValues::GetDay(save.Store(), SaveKeys::DailyRewardDay))) {
    eng::Log::Info("daily reward rewarded");
    // The callback is moved out and the member cleared before the call, so a callback that calls
    // CheckDaily again does not have its new one wiped.
    auto next = std::move(onHide_);
    onHide_ = nullptr;
    if (next) next();
    return;
  }
  SaveValues::SetDay(save.Store(), SaveKeys::DailyRewardDay, today);
  eng::Log::Info("Load new daily reward");
  const int tiles = static_cast<int>(dailyRewardItemUis.size());
  const int i = TileIndex(save.Store().GetInt(SaveKeys::DailyReward_LoginCount, 0), tiles);
  todayEarn = dailyRewardItemUis[static_cast<size_t>(i)].earnAmount;
  for (int t = 0; t < tiles; ++t) dailyRewardItemUis[static_cast<size_t>(t)].isSelected = t == i;
  // Stores the tile for the next offer. With five tiles, index 3 stores 4 and index 4 starts over
  // at 0.
  save.Store().SetInt(SaveKeys::DailyReward_LoginCount, i + 1 >= tiles ? 0 : i + 1);
  claimed_ = false;
  SShow();
  Focus(kClaimX2);
}

void DailyRewardUI::ClickClaim() {
  // While the doubled reward's break runs, the offer waits for its answer.
  if (!IsShow || AdsBridge::Of(*scene()).IsShowing() || !CanClick()) return;
  Claim(todayEarn);
}

void DailyRewardUI::ClickClaimX2() {
  if (!IsShow || claimed_ || !CanClick()) return;
  AdsBridge::Of(*scene()).ShowRewardedAd([this] {
    // The answer comes through a callback, so the state is checked again: the screen may have
    // closed or the reward been paid since the click.
    if (!IsShow || claimed_) return;
    Claim(todayEarn * 2);
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_DailyReward");
  });
}

void DailyRewardUI::Claim(int64_t value) {
  if (claimed_) return;
  // Set before paying and hiding, so a further call for the same offer returns at the check above.
  claimed_ = true;
  UserData::Of(*scene()).EarnCurrency(Currency(CurrencyType::Coin, value));
  eng::Log::Info("daily reward: " + std::to_string(value) + " coins");
  HHide();
}

void DailyRewardUI::HHide() {
  // Taken before the base class hides the screen. Hiding a screen that is not up must not run the
  // callback.
  const bool wasShown = IsShow;
  GameUI<DailyRewardUI>::HHide();
  if (!wasShown) return;
  auto next = std::move(onHide_);
  onHide_ = nullptr;
  if (next) next();
}

void DailyRewardUI::LateUpdate() {
  if (!IsShow) return;
  for (DailyRewardItemUI& t : dailyRewardItemUis)
    if (t.border) t.border->SetActive(t.isSelected);
  const bool video = AdsBridge::Of(*scene()).IsRewardedAvailable();
  if (btnClaimX2) btnClaimX2->SetInteractable(video);
  if (lblClaimX2) lblClaimX2->text = video ? "Sponsor break: x2" : "No video available";
}

void DailyRewardUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Daily Reward View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {}, {900, 470});
  eng::Object* p = panel->gameObject();
  Text(p, "Title", {0, 185}, 800, "Daily reward", 44, kGold);
  Text(p, "Subtitle", {0, 140}, 800, "Come back every day: the coins grow over five days", 22, kMuted);
  const float step = 164;
  for (size_t i = 0; i < dailyRewardItemUis.size(); ++i) {
    DailyRewardItemUI& t = dailyRewardItemUis[i];
    // Centres the row of tiles on the panel. With five tiles the positions are -328, -164, 0, 164
    // and 328.
    const float x = (static_cast<float>(i) - (static_cast<float>(dailyRewardItemUis.size()) - 1) / 2) * step;
    UISprite* tile = Panel(p, "Tile " + std::to_string(i + 1), {x, 20}, {148, 180});
    tile->color = {0.16f, 0.19f, 0.27f, 1};
    eng::Object* to = tile->gameObject();
    auto* border = Child(to, "Border")->AddComponent<UISprite>();
    border->sprite = "menu/ui_focus";
    border->sliceBorder = {18, 18};
    border->size = {164, 196};
    border->color = kGold;
    border->depth = 4;
    border->gameObject()->SetActive(false);
    t.border = border->gameObject();
    t.lblDay = Text(to, "Day", {0, 62}, 140, DayText(t.day), 24, kMuted);
    Picture(to, "Coin", {0, 4}, {56, 56}, "menu/icon_coin", eng::Color::White())->depth = 3;
    t.lblEarnAmount = Text(to, "Amount", {0, -56}, 140, std::to_string(t.earnAmount), 30, kGold);
  }
  // The caption is left empty because LateUpdate writes it according to whether a video is
  // available.
  Button* x2 = CaptionButton(p, "Claim X2 Button", {-150, -165}, {320, 76}, "", kGo);
  lblClaimX2 = x2->GetComponentInChildren<Label>();
  Button* claim = CaptionButton(p, "Claim Button", {170, -165}, {220, 76}, "Claim", kNeutral);
  KeyCap(p, {-150, -222}, 76, DesktopControls::kConfirm);
  KeyCap(p, {170, -222}, 116, DesktopControls::kBack);
  btnClaimX2 = x2;
  btnClaim = claim;
  Bind(kClaimX2, x2->GetComponent<UISprite>());
  Bind(kClaim, claim->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb
