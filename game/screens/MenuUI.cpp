/*
 * Drives the main menu: it turns button presses into starting a match or training or opening
 * another screen, and builds its widgets in code. Two flags gate it: IsShow for the screen and
 * buttonsShown_ for its buttons. SShow leaves the buttons as they are; ShowButton brings them out.
 * Awake registers the actions and subscribes to the mission notices, then Start asks for the
 * current ones. The widget refs are tested before use, so the menu also runs without a view.
 */
#include "game/screens/MenuUI.h"

#include <cstdio>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIRect.h"
#include "game/economy/UserData.h"
#include "game/progression/BattlePassManager.h"
#include "game/progression/MissionManager.h"
#include "game/rules/MatchRules.h"
#include "game/screens/BattlePassUI.h"
#include "game/screens/AchievementUI.h"
#include "game/screens/ButtonOnlineRewardUI.h"
#include "game/screens/ButtonCoinAndGemUI.h"
#include "game/screens/ComingSoonUI.h"
#include "game/screens/DailyMissionUI.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/SettingUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/services/HalvaneBridge.h"

namespace sb {

SB_COMPONENT(MenuUI)

using namespace eng;
using namespace eng::ui;

void MenuUI::Fields(FieldVisitor& v) {
  GameUI<MenuUI>::Fields(v);
  v("_tweenManagerShowButton", _tweenManagerShowButton);
  v("_tweenManagerHideButton", _tweenManagerHideButton);
  v("notifyMission", notifyMission);
  v("notifyAchievement", notifyAchievement);
  v("lockBattlePass", lockBattlePass);
  v("gdprButton", gdprButton);
  v("lblLevel", lblLevel);
  v("buttonsGroup", buttonsGroup);
}

void MenuUI::Awake() {
  GameUI<MenuUI>::Awake();
  AddAction(kPlay, [this] { ClickPlay(); });
  AddAction(kShop, [this] { ClickShop(); });
  AddAction(kMissions, [this] { ClickMission(); });
  AddAction(kAchievements, [this] { ClickAchievement(); });
  AddAction(kTraining, [this] { ClickTraining(); });
  AddAction(kSeasonPass, [this] { ClickBattlePass(); });
  AddAction(kOnlineBonus, [this] { ClickOnlineBonus(); });
  AddAction(kSettings, [this] { ClickSetting(); });
  AddAction(kPrivacy, [this] { OnCornfirmAds(); });
  // The coin-and-gem display is a screen of its own that does not take the keys; the
  // menu's keys reach its counters and press them through it.
  AddAction(kCoins, [] {
    if (auto* wallet = ButtonCoinAndGemUI::gInstance()) wallet->Press(ButtonCoinAndGemUI::kCoin);
  });
  AddAction(kGems, [] {
    if (auto* wallet = ButtonCoinAndGemUI::gInstance()) wallet->Press(ButtonCoinAndGemUI::kGem);
  });
  defaultFocus = kPlay;
  pauseAction = kSettings;  // Esc or Start at the menu opens the settings
  SShow();
  if (TweenManager* show = _tweenManagerShowButton.get()) show->SetActive(false);
  SetButtonsReachable(false);
  MissionManager& missions = MissionManager::Of(*scene());
  // The dots say in the log when they come and go.
  achievementDot_ = missions.onNotifyAchievement.Subscribe([this](bool on) {
    if (notifyAchievement) notifyAchievement->SetActive(on);
    // The flag follows the notices even without a dot widget, so a repeated notice with the same
    // value logs nothing.
    if (on != achievementDotOn_) Log::Info(std::string("menu: achievement dot: ") + (on ? "on" : "off"));
    achievementDotOn_ = on;
  });
  missionDot_ = missions.onNotifyDailyMission.Subscribe([this](bool on) {
    if (notifyMission) notifyMission->SetActive(on);
    if (on != missionDotOn_) Log::Info(std::string("menu: daily mission dot: ") + (on ? "on" : "off"));
    missionDotOn_ = on;
  });
}

void MenuUI::Start() {
  const bool passOpen = BattlePassManager::Of(*scene()).IsAvailable();
  if (lockBattlePass) lockBattlePass->SetActive(!passOpen);
  if (!passOpen) Log::Info("menu: the season pass is locked until the month's first day");
  // Has to come after the subscriptions made in Awake, or the dots would miss any notice this
  // raises.
  MissionManager::Of(*scene()).CheckNotification();
  HalvaneBridge* bridge = HalvaneBridge::gInstance();
  // BuildView leaves the privacy button hidden and this is where it can come on, so the view has
  // to exist by now for the button to appear.
  if (gdprButton) gdprButton->SetActive(bridge && bridge->isHaveGDPR);
}

void MenuUI::OnDestroy() {
  // The handlers capture this, so the subscriptions end before the menu does; a later notice must
  // not call into it.
  missionDot_.Reset();
  achievementDot_.Reset();
  GameUI<MenuUI>::OnDestroy();
}

void MenuUI::SShow() {
  if (auto* sound = SoundAndMusicController::gInstance()) sound->PlayMenuMusic();
  if (lblLevel) lblLevel->text = "Level " + std::to_string(UserData::Of(*scene()).CurrentLevel());
  GameUI<MenuUI>::SShow();
}

void MenuUI::HHide() { GameUI<MenuUI>::HHide(); }

void MenuUI::LateUpdate() {
  // The focus starts on Play each time the buttons come out.
  if (!buttonsShown_) Focus(kPlay);
}

// Switches the buttons at two levels: the group above them, and the Button beside each widget
// bound to an action. Actions without a widget are skipped, such as kCoins and kGems, which
// BuildView binds to nothing, and kOnlineBonus when its tile was not made.
void MenuUI::SetButtonsReachable(bool reachable) {
  if (buttonsGroup) buttonsGroup->interactable = reachable;
  for (const Action& a : actions())
    if (a.widget)
      if (auto* b = a.widget->GetComponent<Button>()) b->SetInteractable(reachable);
}

void MenuUI::ReturnFromMatch(eng::Scene& scene) {
  // The old match and the training are torn down before the menu returns; either pointer may be
  // null. SShow must come before ShowButton, which gives up while IsShow is false.
  if (IMatchController* game = MatchRules::Of(scene).match) game->DestroyOld();
  if (IPracticeMode* training = MatchRules::Of(scene).training) training->DestroyAll();
  if (auto* menu = MenuUI::gInstance()) {
    menu->SShow();
    menu->ShowButton();
  }
}

void MenuUI::ShowButton() {
  if (!IsShow) return;
  Log::Info("Show Button Menu");
  buttonsShown_ = true;
  SetButtonsReachable(true);
  // Both managers drive the alpha of the same objects, so the opposite one is stopped before this
  // one plays; HideButton does the same the other way round.
  if (TweenManager* hide = _tweenManagerHideButton.get()) hide->StopPlay();
  if (TweenManager* show = _tweenManagerShowButton.get()) show->Play();
}

void MenuUI::HideButton() {
  // Without this a second call would play the fade again, from full alpha, on buttons already
  // gone.
  if (!buttonsShown_) return;
  buttonsShown_ = false;
  SetButtonsReachable(false);
  if (TweenManager* show = _tweenManagerShowButton.get()) show->StopPlay();
  if (TweenManager* hide = _tweenManagerHideButton.get()) hide->Play();
}

// CanClick is asked last, so a press that arrives while the screen or its buttons are away never
// reaches it.
bool MenuUI::Accept() { return IsShow && buttonsShown_ && CanClick(); }

void MenuUI::ClickPlay() {
  if (!Accept()) return;
  // Written to stdout as well as the log, and flushed so that a process reading the output through
  // a pipe gets the line at once.
  std::printf("Click play\n");
  std::fflush(stdout);
  Log::Info("menu: Play");
  if (IMatchController* game = MatchRules::Of(*scene()).match) game->PlayPlay();
  else Log::Warning("menu: no match controller in this scene; nothing to play");
}

void MenuUI::ClickSetting() {
  if (!Accept()) return;
  Log::Info("Click Setting");
  if (auto* settings = SettingUI::gInstance()) settings->SShow(false);
}

void MenuUI::ClickShop() {
  if (!Accept()) return;
  Log::Info("Click Shop");
  if (auto* shop = ShopUI::gInstance()) shop->SShow();
}
// Falls back to a notice when the scene has no mission screen, so the press still gets an answer;
// ClickAchievement does the same.
void MenuUI::ClickMission() {
  if (!Accept()) return;
  if (auto* screen = DailyMissionUI::gInstance()) screen->SShow();
  else ComingSoonUI::Tell(*scene(), "Daily missions", true, "menu/icon_missions");
}
void MenuUI::ClickAchievement() {
  if (!Accept()) return;
  if (auto* screen = AchievementUI::gInstance()) screen->SShow();
  else ComingSoonUI::Tell(*scene(), "Achievements", true, "menu/icon_trophy");
}
// The bonus button keeps its own guard, and opens only when the bonus is there.
void MenuUI::ClickOnlineBonus() {
  if (!IsShow || !buttonsShown_) return;
  if (auto* button = ButtonOnlineRewardUI::gInstance()) button->ClickThis();
}
void MenuUI::ClickTraining() {
  if (!Accept()) return;
  Log::Info("menu: Training");
  if (IPracticeMode* training = MatchRules::Of(*scene()).training) training->Play();
  else Log::Warning("menu: no training mode in this scene; nothing to play");
}
// The season pass has no click guard; from the 29th it is locked until the next month.
void MenuUI::ClickBattlePass() {
  if (!IsShow || !buttonsShown_) return;
  // Asked afresh at each press, because the padlock was set when the menu started or was built and
  // the date may have moved on since.
  if (!BattlePassManager::Of(*scene()).IsAvailable()) {
    Log::Info("menu: the season pass is locked until the month's first day");
    return;
  }
  if (auto* pass = BattlePassUI::gInstance()) pass->SShow();
}
// The ad network is a local stand-in: it has no consent form to show.
void MenuUI::OnCornfirmAds() {
  if (!IsShow || !buttonsShown_) return;
  ComingSoonUI::Tell(*scene(), "The privacy form");
}

// ---- the view --------------------------------------------------------------------------

namespace {

// A tween that plays with a group: off until the group plays it.
template <class T>
T* GroupTween(Object* o, int group, float duration, float delay = 0) {
  auto* t = o->AddComponent<T>();
  t->tweenGroup = group;
  t->duration = duration;
  t->delay = delay;
  t->SetEnabled(false);
  return t;
}

// Comes in with a small rise and a fade; goes with a fade.
void ShowAndHide(Object* o, float delay) {
  if (!o->GetComponent<AlphaGroup>()) o->AddComponent<AlphaGroup>();
  auto* in = GroupTween<TweenAlpha>(o, MenuUI::kShowButtonGroup, 0.3f, delay);
  in->from = 0, in->to = 1;
  auto* rise = GroupTween<TweenPosition>(o, MenuUI::kShowButtonGroup, 0.35f, delay);
  // The resting place is read now, so the object must already stand where it belongs. The Play row
  // at y 40 starts at 16 and rises to 40. The curve covers nine tenths of the way in the first 60
  // % of the time: 21.6 of 24 units after 0.21 s.
  rise->from = o->transform.localPosition() + Vec3{0, -24, 0};
  rise->to = o->transform.localPosition();
  rise->curve = AnimationCurve({{0, 0}, {0.6f, 0.9f}, {1, 1}});
  auto* out = GroupTween<TweenAlpha>(o, MenuUI::kHideButtonGroup, 0.2f);
  out->from = 1, out->to = 0;
}

Object* Dot(Object* tile, Vec2 at) {
  UISprite* dot = screens::Picture(tile, "Notification", at, {30, 30}, "menu/ui_dot", Color::White());
  dot->depth = 5;
  dot->gameObject()->SetActive(false);
  return dot->gameObject();
}

}  // namespace

void MenuUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Menu View");
  UISprite* back = Picture(root, "Backdrop", {}, {1280, 720}, "menu/backdrop", Color::White());
  back->stretch = Stretch::Both;
  back->anchored = true;
  back->raycastTarget = true;  // the arena behind the menu takes no clicks
  back->depth = 0;

  // The name, and the emblem hanging on its thread from the top of the screen.
  Picture(root, "Logo", {0, 236}, {580, 88}, "menu/logo", Color::White())->depth = 2;
  Text(root, "Tagline", {0, 178}, 700, "A brawl on many legs", 22, kMuted);
  // The emblem's own thread ends at its top; this one runs on up to the top of the screen.
  UISprite* thread = Picture(root, "Thread", {-390, 250}, {5, 240}, "", {0.93f, 0.95f, 1, 0.8f});
  thread->depth = 1;
  // The emblem's top is at -10 + 140 = 130, just where the thread ends: 250 - 120 = 130. The
  // thread's top, at 370, passes the edge of the 720-high layout at 360. Moving or resizing one
  // means adjusting the other.
  Picture(root, "Emblem", {-390, -10}, {280, 280}, "menu/emblem", Color::White())->depth = 2;

  Object* buttons = Child(root, "Buttons");
  auto* group = buttons->AddComponent<AlphaGroup>();
  buttonsGroup = group;

  Object* playRow = Child(buttons, "Play Row", {130, 40});
  Button* play = IconTile(playRow, "Play Button", {}, {380, 132}, "menu/icon_play", "", kGo);
  // The tile's own caption makes way for the larger PLAY text. The search runs before that text is
  // added, so it cannot find the wrong label.
  if (Label* caption = play->GetComponentInChildren<Label>()) caption->gameObject()->SetActive(false);
  if (Object* icon = play->gameObject()->FindChild("Icon")) {
    icon->transform.SetLocalPosition({-118, 2, 0});
    if (auto* s = icon->GetComponent<UISprite>()) s->size = {64, 64};
  }
  Text(play->gameObject(), "Play Caption", {28, 4}, 240, "PLAY", 56, Color::White());
  KeyCap(play->gameObject(), {0, -86}, 90, "Confirm");
  lblLevel = Text(playRow, "Level", {0, 92}, 380, "Level " + std::to_string(UserData::Of(*scene()).CurrentLevel()), 28, kGold);
  // The sprite sits on the same object as the Button, which is how SetButtonsReachable gets from
  // an action's widget to its button.
  Bind(kPlay, play->GetComponent<UISprite>());
  ShowAndHide(playRow, 0);

  struct TileSpec {
    const char* action;
    const char* icon;
    const char* caption;
    Color face;
  };
  // The order here is the order from left to right, and each action is one registered in Awake. A
  // sixth tile would be centred at 130 + 3 * 152 = 586 and reach 655, past the layout's edge at
  // 640.
  const TileSpec tiles[] = {
      {kShop, "menu/icon_shop", "Shop", {0.96f, 0.62f, 0.24f, 1}},
      {kMissions, "menu/icon_missions", "Missions", {0.33f, 0.58f, 0.98f, 1}},
      {kAchievements, "menu/icon_trophy", "Achievements", {0.62f, 0.44f, 0.92f, 1}},
      {kTraining, "menu/icon_training", "Training", {0.86f, 0.36f, 0.38f, 1}},
      {kSeasonPass, "menu/icon_pass", "Season pass", {0.24f, 0.70f, 0.66f, 1}},
  };
  int i = 0;
  for (const TileSpec& t : tiles) {
    // Centres run from 130 - 304 = -174 to 434, with the third tile right under Play; 138-wide
    // tiles 152 apart leave gaps of 14.
    Object* slot = Child(buttons, std::string(t.caption) + " Slot", {130 + (i - 2) * 152.f, -150});
    Button* tile = IconTile(slot, std::string(t.caption) + " Button", {}, {138, 138}, t.icon, t.caption, t.face);
    Bind(t.action, tile->GetComponent<UISprite>());
    // As a string_view the comparison is by text; two const char* would be compared by address.
    const std::string_view action = t.action;
    if (action == kMissions) notifyMission = Dot(tile->gameObject(), {56, 56});
    if (action == kAchievements) notifyAchievement = Dot(tile->gameObject(), {56, 56});
    if (action == kSeasonPass) {
      Object* lock = Child(tile->gameObject(), "Lock");
      auto* shade = lock->AddComponent<UISprite>();
      shade->sprite = "menu/ui_tile";
      shade->sliceBorder = {18, 18};
      shade->size = {138, 138};
      shade->color = {0.05f, 0.06f, 0.10f, 0.55f};
      shade->depth = 4;
      Picture(lock, "Padlock", {0, 8}, {56, 56}, "menu/icon_lock", Color::White())->depth = 5;
      lock->SetActive(false);
      lockBattlePass = lock;
    }
    // The loop's count goes up here, after the slot position has used it. The delays run from 0.05
    // s for the first tile to 0.25 s for the fifth, so the row comes in one after another.
    ShowAndHide(slot, 0.05f * static_cast<float>(++i));
  }

  // The online bonus, beside Play: its countdown, then a dot when it can be claimed.
  if (auto* bonus = ButtonOnlineRewardUI::gInstance()) {
    Object* slot = Child(buttons, "Online Bonus Slot", {440, 40});
    Button* tile = IconTile(slot, "Online Bonus Button", {}, {138, 138}, "menu/icon_coin", "Bonus", {0.90f, 0.72f, 0.20f, 1});
    Bind(kOnlineBonus, tile->GetComponent<UISprite>());
    bonus->BuildView(tile->gameObject());
    ShowAndHide(slot, 0.3f);
  }

  // The settings, at the top right beside the coins and gems.
  Object* gearSlot = Child(buttons, "Settings Slot");
  auto* gearRect = gearSlot->AddComponent<UIRect>();
  gearRect->size = {76, 76};
  gearRect->anchored = true;
  gearRect->anchor = {1, 1};
  gearRect->anchorOffset = {-62, -46};
  // The rise tween writes a local position, which would work against the anchor on the slot. This
  // child rests at 0, so it moves from -24 to 0 while the slot stays put.
  Object* gearMotion = Child(gearSlot, "Settings Motion");  // the slot is placed by its anchor
  Button* gear = IconTile(gearMotion, "Settings Button", {}, {76, 76}, "menu/icon_gear", "", kNeutral);
  if (Object* icon = gear->gameObject()->FindChild("Icon")) {
    icon->transform.SetLocalPosition({0, 2, 0});
    if (auto* s = icon->GetComponent<UISprite>()) s->size = {50, 50};
  }
  Bind(kSettings, gear->GetComponent<UISprite>());
  ShowAndHide(gearMotion, 0.3f);

  // Privacy: only where a consent regime applies.
  Object* privacySlot = Child(buttons, "Privacy Slot");
  auto* privacyRect = privacySlot->AddComponent<UIRect>();
  privacyRect->size = {160, 44};
  privacyRect->anchored = true;
  privacyRect->anchor = {0, 0};
  privacyRect->anchorOffset = {110, 40};
  Button* privacy = CaptionButton(privacySlot, "Privacy Button", {}, {160, 44}, "Privacy", kNeutral);
  Bind(kPrivacy, privacy->GetComponent<UISprite>());
  gdprButton = privacySlot;
  privacySlot->SetActive(false);

  // The keys, for a player at a keyboard or a pad.
  Label* keys = HintLine(root, "Key Hints", {}, 900, "{Move} choose   {Confirm} select   {Pause} settings");
  keys->anchored = true;
  keys->anchor = {0.5f, 0};
  keys->anchorOffset = {0, 30};
  keyHints = keys->gameObject();

  // The managers are made after every ShowAndHide above, so the tweens they collect exist by then;
  // a slot that is to move with the others has to be added before this point.
  auto* show = buttons->AddComponent<TweenManager>();
  show->targets = buttons;
  show->group = kShowButtonGroup;
  show->Collect();
  auto* hide = buttons->AddComponent<TweenManager>();
  hide->targets = buttons;
  hide->group = kHideButtonGroup;
  hide->stopAction = eng::ui::TweenStopAction::Disable;
  hide->Collect();
  _tweenManagerShowButton = show;
  _tweenManagerHideButton = hide;

  SetGroup(root);
  // The buttons keep their state: out of sight until ShowButton, unless already out.
  if (buttonsShown_) {
    show->StopPlay();
  } else {
    show->SetActive(false);
  }
  // Comes after every Bind, so the state reaches the bound widgets even when ShowButton ran before
  // the view was built.
  SetButtonsReachable(buttonsShown_);
  // Start may have run before there was a lock to switch, so the state is worked out here too.
  if (lockBattlePass) lockBattlePass->SetActive(!BattlePassManager::Of(*scene()).IsAvailable());
}

}  // namespace sb
