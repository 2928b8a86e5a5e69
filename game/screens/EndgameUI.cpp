/*
 * Shows the result of a match, counts up the coins of its challenges row by row, and then offers a
 * video bonus and the ways out. SShow works out all amounts first, then starts the CountUp
 * coroutine, which animates each row and pays it through Credit. If the screen is hidden or
 * destroyed during the count, the remaining rows are paid at once, and the credited flag keeps a
 * row from being paid twice. totalCoin is the sum of the rows and the base of the video bonus.
 * LateUpdate copies the texts to the labels.
 */
#include "game/screens/EndgameUI.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/economy/UserData.h"
#include "game/progression/MissionManager.h"
#include "game/rules/MatchRules.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"

namespace sb {

SB_COMPONENT(EndgameUI)

namespace {
// "+12": the value rounded to a whole number.
std::string Plus(float v) { return "+" + std::to_string(static_cast<long long>(std::lround(v))); }
}  // namespace

void EndgameUI::Awake() {
  GameUI<EndgameUI>::Awake();
  AddAction(kWatchVideo, [this] { ClickWatchVideo(); });
  AddAction(kContinue, [this] { ClickContinue(); });
  AddAction(kHome, [this] { ClickHome(); });
  defaultFocus = kContinue;
}

// Resets what the previous showing left behind before filling the screen, so the bonus can be paid
// again and both the offer and the bottom buttons stay hidden until the count-up is over.
void EndgameUI::SShow(bool win) {
  GameUI<EndgameUI>::SShow();
  isWin = win;
  ++timesShown;
  x5Paid_ = false;
  HideButton();
  SetWatchShown(false);
  if (bannerWin) bannerWin->SetActive(win);
  if (bannerLose) bannerLose->SetActive(!win);
  if (lblDetail) {
    IMatchController* game = MatchRules::Of(*scene()).match;
    // Without a match controller the points and the target both read 0.
    int points = game ? static_cast<int>(std::lround(game->currentMatchPoint())) : 0;
    int target = game ? static_cast<int>(std::lround(game->TargetPoint())) : 0;
    // A win has already raised the level: the next match is the one named.
    lblDetail->text = "Points " + std::to_string(points) + " / " + std::to_string(target) + "     Next: Level " +
                      std::to_string(UserData::Of(*scene()).CurrentLevel());
  }
  // The rows and the match's challenges are paired by position.
  MissionManager& missions = MissionManager::Of(*scene());
  // Starts from zero at each showing, as the loop below adds every row to it.
  totalCoin = 0;
  for (size_t i = 0; i < ingameChallengerItemUis.size(); ++i) {
    IngameChallengerItemUI& row = ingameChallengerItemUis[i];
    const IngameMission* challenge = i < missions.inGameMissions.size() ? missions.inGameMissions[i].get() : nullptr;
    const bool reached = challenge && challenge->CanReward();
    row.spriteName = challenge ? challenge->SpriteName() : "";
    row.description = challenge ? challenge->Description() : "";
    row.alpha = reached ? 1.f : 0.5f;
    // A reached challenge pays three times its reward: a reward of 10 makes the row worth 30. An
    // unreached or absent one is worth 0, so it adds nothing to the total.
    row.endValue = reached ? 3.f * static_cast<float>(challenge->GetReward()) : 0.f;
    row.shown = 0;
    row.credited = false;
    row.coinText = "+0";
    totalCoin += row.endValue;
    if (row.image) {
      row.image->sprite = row.spriteName.empty() ? "" : "missions/" + row.spriteName;
      row.image->gameObject()->SetActive(challenge != nullptr);
    }
    if (row.lblDescription) row.lblDescription->text = row.description;
    if (row.fade) row.fade->alpha = row.alpha;
  }
  // Mission progress gets the whole total here, ahead of the count-up, so it does not depend on
  // how far the animation runs.
  missions.AddMissionProgress(MissionType::EarnCoin, static_cast<int64_t>(totalCoin));
  // A count still running from an earlier showing is stopped first, so that two coroutines never
  // animate the same rows.
  if (countUp_) StopCoroutine(countUp_);
  countUp_ = StartCoroutine(CountUp());
}

// Runs the rows one after another and holds references to them across its waits, so the row list
// must not be resized while it runs. countUp_ is non-zero just while rows are still being counted;
// the waits for the offer and the buttons come after it is cleared.
eng::Sequence EndgameUI::CountUp() {
  for (IngameChallengerItemUI& row : ingameChallengerItemUis) row.coinText = "+0";
  // Turns the time per row into a number of fixed updates. At least one step is kept, since the
  // row's value is divided by it.
  const long steps = std::max(1L, std::lround(kRowSeconds / eng::Time::fixedDeltaTime()));
  for (IngameChallengerItemUI& row : ingameChallengerItemUis) {
    const float step = row.endValue / static_cast<float>(steps);
    row.shown = 0;
    // A row worth 0 skips the loop and goes straight to Credit. With 50 steps, a row worth 30
    // would grow by 0.6 per fixed update.
    while (row.shown < row.endValue) {
      row.shown += step;
      // Adding up float steps can overshoot the end, so the text is capped at the row's value.
      row.coinText = Plus(std::min(row.shown, row.endValue));
      co_await eng::WaitForFixedUpdate{};
    }
    Credit(row);
  }
  countUp_ = 0;
  if (totalCoin > 0) {
    SetWatchShown(true);
    // The video offer stands alone for two real seconds before the other buttons join it; with
    // nothing earned they come after half a second.
    co_await eng::WaitForSecondsRealtime{2};
  } else {
    co_await eng::WaitForSecondsRealtime{0.5f};
  }
  ShowButton();
}

// Brings a row to its final text and pays it at most once per showing. The text is set even for a
// row already paid, so it can be called on all rows however far the count got.
void EndgameUI::Credit(IngameChallengerItemUI& row) {
  row.shown = row.endValue;
  row.coinText = Plus(row.endValue);
  if (row.credited) return;
  row.credited = true;
  const auto coins = static_cast<int64_t>(row.endValue);
  if (coins > 0) UserData::Of(*scene()).EarnCurrency(Currency(CurrencyType::Coin, coins));
}

// Does nothing once the rows are counted. Otherwise the coroutine is stopped before the rows are
// credited, so it cannot go on animating them.
void EndgameUI::FinishCountUp() {
  if (!countUp_) return;
  StopCoroutine(countUp_);
  countUp_ = 0;
  for (IngameChallengerItemUI& row : ingameChallengerItemUis) Credit(row);
  eng::Log::Info("results: the count-up was cut short; the rest is credited");
}

// Pays the rows a running count had not reached yet, before the base class tears the screen down.
void EndgameUI::OnDestroy() {
  if (countUp_) {
    countUp_ = 0;  // the sequence goes with the screen
    for (IngameChallengerItemUI& row : ingameChallengerItemUis) Credit(row);
  }
  GameUI<EndgameUI>::OnDestroy();
}

void EndgameUI::HHide() {
  // Credits before hiding, so the coins are in the save by the time the click handlers leave the
  // match or start the next one.
  FinishCountUp();
  GameUI<EndgameUI>::HHide();
}

void EndgameUI::SetWatchShown(bool shown) {
  watchShown_ = shown;
  if (buttonWatchVideo) buttonWatchVideo->SetActive(shown);
  if (lblCoinEarnWatchVideo) lblCoinEarnWatchVideo->text = "Sponsor break: " + Plus(totalCoin * 5) + " coins";
  // Showing the offer takes the focus; hiding it leaves the focus to the caller.
  if (shown) Focus(kWatchVideo);
}

void EndgameUI::ShowButton() {
  buttonsShown_ = true;
  if (bottomButtons) bottomButtons->SetActive(true);
  // Focus stays on the video offer while that is up.
  if (!watchShown_) Focus(kContinue);
}

void EndgameUI::HideButton() {
  // The flag is kept apart from the widget, so the state holds even before the view exists;
  // BuildView applies it to the buttons.
  buttonsShown_ = false;
  if (bottomButtons) bottomButtons->SetActive(false);
}

void EndgameUI::ClickWatchVideo() {
  if (!IsShow || !watchShown_ || x5Paid_) return;
  AdsBridge::Of(*scene()).ShowRewardedAd([this] {
    // Checked again at payout, so a second answer within the same showing pays nothing.
    if (x5Paid_) return;
    x5Paid_ = true;
    // Comes on top of the coins already credited: rows worth 30 in total bring another 150 here.
    UserData::Of(*scene()).EarnCurrency(Currency(CurrencyType::Coin, static_cast<int64_t>(totalCoin * 5)));
    SetWatchShown(false);
    Focus(kContinue);
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_EndGameX5Coin");
  });
}

void EndgameUI::ClickContinue() {
  if (!IsShow || !CanClick()) return;
  HHide();
  if (IMatchController* game = MatchRules::Of(*scene()).match) game->ContinuePlay();
}

void EndgameUI::ClickHome() {
  if (!IsShow || !CanClick()) return;
  HHide();
  // A handler set from outside replaces the usual return to the menu.
  if (onQuit) {
    onQuit();
    return;
  }
  MenuUI::ReturnFromMatch(*scene());
}

void EndgameUI::LateUpdate() {
  if (!IsShow) return;
  for (IngameChallengerItemUI& row : ingameChallengerItemUis)
    if (row.lblCoinEarn) row.lblCoinEarn->text = row.coinText;
  if (btnWatchVideo) {
    const bool video = AdsBridge::Of(*scene()).IsRewardedAvailable();
    btnWatchVideo->SetInteractable(video);
    if (lblCoinEarnWatchVideo)
      lblCoinEarnWatchVideo->text = video ? "Sponsor break: " + Plus(totalCoin * 5) + " coins" : "No video available";
  }
}

void EndgameUI::BuildView(eng::Object* canvasRoot, const char* homeCaption) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Results View");
  Backdrop(root, 0.55f);
  UISprite* panel = Panel(root, "Panel", {0, 0}, {640, 600});
  eng::Object* p = panel->gameObject();
  // Both banners sit in the same place; SShow activates the one that fits the result.
  bannerWin = Text(p, "Banner Win", {0, 240}, 600, "Victory!", 64, kGold)->gameObject();
  bannerLose = Text(p, "Banner Lose", {0, 240}, 600, "Defeated", 64, {0.95f, 0.45f, 0.42f, 1})->gameObject();
  lblDetail = Text(p, "Detail", {0, 185}, 600, "", 22, kMuted);
  Text(p, "Challenges", {0, 143}, 600, "Challenges of the match", 22, eng::Color::White());
  for (size_t i = 0; i < ingameChallengerItemUis.size(); ++i) {
    IngameChallengerItemUI& row = ingameChallengerItemUis[i];
    // Rows step down by 56 units, starting 97, 41, -15. The number of rows comes from the list,
    // which is not changed here.
    eng::Object* r = Child(p, "Challenge " + std::to_string(i + 1), {0, 97 - 56.f * static_cast<float>(i)});
    // The fade sits on the row's root object, so that dimming an unreached challenge takes in its
    // icon and texts together.
    row.fade = r->AddComponent<AlphaGroup>();
    UISprite* back = Panel(r, "Row", {}, {560, 50});
    back->color = {0.16f, 0.19f, 0.27f, 1};
    row.image = Picture(r, "Icon", {-250, 0}, {40, 40}, "", eng::Color::White());
    row.image->depth = 3;
    row.lblDescription = Text(r, "Description", {-60, 0}, 330, "", 22);
    row.lblDescription->depth = 3;
    Picture(r, "Coin", {150, 0}, {30, 30}, "menu/icon_coin", eng::Color::White())->depth = 3;
    row.lblCoinEarn = Text(r, "Coins", {215, 0}, 100, "+0", 26, kGold);
    row.lblCoinEarn->depth = 3;
  }
  eng::Object* watch = Child(p, "Watch Video", {0, -150});
  Button* x5 = CaptionButton(watch, "Watch Video Button", {}, {420, 66}, "", kGold);
  lblCoinEarnWatchVideo = x5->GetComponentInChildren<Label>();
  btnWatchVideo = x5;
  buttonWatchVideo = watch;
  Bind(kWatchVideo, x5->GetComponent<UISprite>());
  watch->SetActive(false);

  eng::Object* buttons = Child(p, "Bottom Buttons", {0, -228});
  Button* next = CaptionButton(buttons, "Continue Button", {-120, 0}, {210, 66}, "Continue", kGo);
  Button* home = CaptionButton(buttons, "Home Button", {120, 0}, {210, 66}, homeCaption, kNeutral);
  KeyCap(buttons, {-120, -52}, 76, DesktopControls::kConfirm);
  btnContinue = next;
  btnHome = home;
  bottomButtons = buttons;
  buttons->SetActive(buttonsShown_);
  Bind(kContinue, next->GetComponent<UISprite>());
  Bind(kHome, home->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb
