#include "game/screens/InGameUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/control/KeyHint.h"
#include "game/creature/SpiderController.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ButtonCoinAndGemUI.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenNavigator.h"
#include "game/screens/SettingUI.h"
#include "game/screens/SoundAndMusicController.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

SB_COMPONENT(InGameUI)
SB_COMPONENT(FillTargetUI)

using namespace eng;
using namespace eng::ui;

void FillTargetUI::Update() {
  _current = std::clamp(_current + (_target - _current) * 0.05f, 0.f, 1.f);
  if (_sprite) _sprite->fillAmount = _current;
}

void FillTargetUI::SetTarget(float fillAmount, bool isInstant) {
  _target = fillAmount;
  if (!isInstant) return;
  // The bar stands there: the next frame eases on from the new place, not the old one.
  _current = std::clamp(fillAmount, 0.f, 1.f);
  if (_sprite) _sprite->fillAmount = _current;
}

void InGameUI::Awake() {
  takesKeys = false;  // the fight's keys are the creature's; Esc opens the settings
  GameUI<InGameUI>::Awake();
  AddAction(kSetting, [this] { ClickSetting(); }, false);
  AddAction(kMenu, [this] { ClickMenu(); }, false);
}

void InGameUI::Start() {
  ShowTime("", 0);
  shownTimes.clear();
  if (IMatchController* game = MatchRules::Of(*scene()).match)
    progressLink_ = game->ProgressPointChange().Subscribe([this](float p, bool instant) { UpdateProgressBar(p, instant); });
  // Esc or Start with no screen up: the settings, while the fight is on.
  pauseLink_ = ScreenNavigator::Of(*scene()).onPause.Subscribe([this] {
    if (IsShow && settingButtonShown) ClickSetting();
  });
}

void InGameUI::OnDestroy() {
  progressLink_.Reset();
  weaponLink_.Reset();
  ammoLink_.Reset();
  pauseLink_.Reset();
  GameUI<InGameUI>::OnDestroy();
}

void InGameUI::SShow() {
  GameUI<InGameUI>::SShow();
  settingButtonShown = false;
  pointsBarShown = false;
  ShowTime("", 0);
  shownTimes.clear();  // the blank is no text the match showed
  if (auto* sound = SoundAndMusicController::gInstance()) sound->PlayInGameMusic();
  if (auto* wallet = ButtonCoinAndGemUI::gInstance()) wallet->HHide();
}

void InGameUI::HHide() {
  GameUI<InGameUI>::HHide();
  if (auto* wallet = ButtonCoinAndGemUI::gInstance()) wallet->SShow();
}

void InGameUI::SetTextLevel(const std::string& text) {
  levelText = text;
  if (lblCurrentLevel) lblCurrentLevel->text = text;
}

void InGameUI::ShowTime(const std::string& text, float seconds) {
  shownTimes.push_back({text, seconds});
  if (txtShowTme) txtShowTme->text = text;
  for (Tweener* t : {static_cast<Tweener*>(_tweenScaleShowTime.get()), static_cast<Tweener*>(_tweenPositionShowTime.get())}) {
    if (!t) continue;
    t->duration = std::max(seconds, 0.01f);
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void InGameUI::UpdateProgressBar(float progress, bool isInstant) {
  if (progressBar) progressBar->SetTarget(progress, isInstant);
}

void InGameUI::ClickSetting() {
  if (!IsShow || !CanClick()) return;
  if (auto* settings = SettingUI::gInstance()) settings->SShow(true);
}

void InGameUI::ClickMenu() {
  if (!IsShow || !CanClick()) return;
  Log::Info("hud: back to the menu");
  HHide();
  MenuUI::ReturnFromMatch(*scene());
}

// ---- what the player holds -------------------------------------------------------------

void InGameUI::FollowHand() {
  SpiderController* player = MatchRules::Of(*scene()).Player();
  WeaponManager* hand = player ? player->weaponManager : nullptr;
  if (hand != watchedHand_.get()) {
    watchedHand_ = hand;
    weaponLink_.Reset();
    if (hand) weaponLink_ = hand->OnWeaponChange.Subscribe([this](Weapon* w) { ShowAmmo(w); });
    ShowAmmo(hand ? hand->HeldWeapon() : nullptr);
  }
}

void InGameUI::ShowAmmo(Weapon* weapon) {
  if (weapon != watchedWeapon_.get()) {
    watchedWeapon_ = weapon;
    ammoLink_.Reset();
    if (weapon)
      ammoLink_ = weapon->OnAmmoChange.Subscribe([this](float share) {
        ammoLeft = std::clamp(share, 0.f, 1.f);
        ShowHeld();
      });
    ammoLeft = weapon ? std::clamp(weapon->currentAmmoPercent(), 0.f, 1.f) : 0.f;
  }
  ShowHeld();
}

void InGameUI::ShowHeld() {
  auto* weapon = static_cast<Weapon*>(watchedWeapon_.get());
  heldWeapon = weapon ? weapon->WeaponIdentifier.weaponName : std::string();
  const int max = weapon ? weapon->MAXAmmo() : 0;
  const bool rounds = weapon && max > 0;
  if (lblWeapon) {
    lblWeapon->text = weapon ? heldWeapon : "Bare legs";
    // Alone in the panel (bare legs, a blade), the name sits in its middle.
    lblWeapon->transform()->SetLocalY(rounds ? 14.f : 0.f);
  }
  if (lblAmmo) {
    // A weapon without rounds (a blade) shows none.
    if (rounds) lblAmmo->text = std::to_string(static_cast<int>(std::lround(weapon->CurrentAmmo()))) + " / " + std::to_string(max);
    else lblAmmo->text = "";
  }
  if (sprAmmo) {
    if (Object* row = sprAmmo->gameObject()->parentObject()) row->SetActive(rounds);
    sprAmmo->fillAmount = ammoLeft;
    // Gold while there is plenty, red when it runs low.
    sprAmmo->color = ammoLeft > 0.25f ? Color{1.0f, 0.82f, 0.29f, 1} : Color{0.95f, 0.36f, 0.32f, 1};
  }
}

namespace {

// The fight's keys; Esc is named only while it pauses (the settings button is up: not in
// the countdown, nor in the tutorial, where it offers to skip the lesson).
std::string KeysLine(bool pause) {
  std::string line = "{Move} move   {Jump} jump, web   {Fire} fire   {PickUp} pick up / throw";
  return pause ? line + "   {Pause} pause" : line;
}

}  // namespace

void InGameUI::LateUpdate() {
  if (btnSetting) screens::SetShown(btnSetting->gameObject(), settingButtonShown);
  if (pointsBar) screens::SetShown(pointsBar.get(), pointsBarShown);
  if (lblKeys && keysNamePause_ != settingButtonShown) {
    keysNamePause_ = settingButtonShown;
    if (auto* hint = lblKeys->gameObject()->GetComponent<KeyHint>()) hint->line = KeysLine(keysNamePause_);
    lblKeys->text = KeyHint::Expand(KeysLine(keysNamePause_));
  }
  if (!IsShow) return;
  FollowHand();
  // What the player holds and the keys are for the fight: away while a screen over it
  // (the loadout, the settings) has the keys; the keys also while touch steers.
  const bool overlaid = ScreenNavigator::Of(*scene()).Top() != nullptr;
  if (weaponPanel) screens::SetShown(weaponPanel.get(), !overlaid);
  if (keyHints) {
    OnScreenControls* controls = OnScreenControls::gInstance();
    screens::SetShown(keyHints.get(), !overlaid && (!controls || !controls->Shown()));
  }
}

// ---- the view --------------------------------------------------------------------------

void InGameUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "HUD View");

  // Top centre: the level title over the points bar.
  auto* top = Child(root, "Top")->AddComponent<UIRect>();
  top->anchored = true;
  top->anchor = {0.5f, 1};
  top->anchorOffset = {0, -52};
  top->size = {420, 80};
  lblCurrentLevel = Text(top->gameObject(), "Level", {0, 16}, 420, levelText, 30, kGold);
  auto* track = Child(top->gameObject(), "Bar Track", {0, -20})->AddComponent<UISprite>();
  track->size = {360, 18};
  track->sprite = "ui_pill";
  track->sliceBorder = {9, 9};
  track->color = {0.55f, 0.62f, 0.78f, 0.35f};  // visible when empty, on dark and light arenas
  track->depth = 1;
  pointsBar = track->gameObject();
  auto* fill = Child(track->gameObject(), "Bar Fill")->AddComponent<UISprite>();
  fill->size = {352, 12};
  fill->color = {0.36f, 0.86f, 0.52f, 1};
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->depth = 2;
  auto* bar = fill->gameObject()->AddComponent<FillTargetUI>();
  bar->_sprite = fill;
  progressBar = bar;

  // The centre text drops in from large, holds, and is gone when its time is up.
  Label* big = Text(root, "Show Time", {0, 60}, 700, "", 120, {1, 0.95f, 0.85f, 1});
  txtShowTme = big;
  auto* scale = big->gameObject()->AddComponent<TweenScale>();
  scale->from = {1.6f, 1.6f, 1};
  scale->to = {0, 0, 1};
  const float settled = 0.6f / 1.6f;  // of the way from 1.6 to 0: full size
  scale->curve = AnimationCurve({{0, 0}, {0.2f, settled}, {0.8f, settled}, {1, 1}});
  scale->duration = 0.3f;
  scale->SetEnabled(false);
  _tweenScaleShowTime = scale;
  auto* move = big->gameObject()->AddComponent<TweenPosition>();
  move->from = {0, 20, 0};
  move->to = {0, 60, 0};
  move->duration = 0.3f;
  move->SetEnabled(false);
  _tweenPositionShowTime = move;

  // Top left: the settings, which pause the match.
  Button* setting = IconTile(root, "Setting Button", {}, {76, 76}, "menu/icon_gear", "", kNeutral);
  if (Object* icon = setting->gameObject()->FindChild("Icon")) {
    icon->transform.SetLocalPosition({0, 2, 0});
    if (auto* s = icon->GetComponent<UISprite>()) s->size = {48, 48};
  }
  auto* rect = setting->GetComponent<UISprite>();
  rect->anchored = true;
  rect->anchor = {0, 1};
  rect->anchorOffset = {62, -50};
  KeyCap(setting->gameObject(), {86, 0}, 60, DesktopControls::kSettings);
  btnSetting = setting;
  Bind(kSetting, rect);

  // Bottom centre: what the player holds and how much is left in it.
  auto* held = Child(root, "Weapon Panel")->AddComponent<UIRect>();
  held->size = {360, 74};
  held->anchored = true;
  held->anchor = {0.5f, 0};
  held->anchorOffset = {0, 92};
  weaponPanel = held->gameObject();
  UISprite* plate = Picture(held->gameObject(), "Plate", {}, {360, 74}, "ui_pill", {0.04f, 0.06f, 0.11f, 0.72f});
  plate->sliceBorder = {30, 30};
  plate->depth = 1;
  lblWeapon = Text(held->gameObject(), "Weapon Name", {0, 14}, 340, "Bare legs", 26, Color::White());
  Object* ammoRow = Child(held->gameObject(), "Ammo", {0, -16});
  UISprite* ammoTrack = Picture(ammoRow, "Ammo Track", {-40, 0}, {220, 12}, "ui_pill", {0.55f, 0.62f, 0.78f, 0.35f});
  ammoTrack->sliceBorder = {6, 6};
  UISprite* ammoFill = Picture(ammoTrack->gameObject(), "Ammo Fill", {}, {220, 12}, "ui_pill", kGold);
  ammoFill->sliceBorder = {6, 6};
  ammoFill->fillMethod = FillMethod::Horizontal;
  ammoFill->depth = 3;
  sprAmmo = ammoFill;
  lblAmmo = Text(held->gameObject(), "Ammo Count", {120, -16}, 120, "", 20, kMuted);
  lblAmmo->alignment = TextAlign::Right;
  lblAmmo->transform()->SetLocalX(110);

  // At the bottom edge, for a player at the keys (the on-screen controls are away).
  // On a dark strip, so it reads over snow and sand as over rock.
  UISprite* strip = Picture(root, "Key Hints", {}, {820, 34}, "ui_pill", {0.03f, 0.05f, 0.10f, 0.62f});
  strip->sliceBorder = {16, 16};
  strip->anchored = true;
  strip->anchor = {0.5f, 0};
  strip->anchorOffset = {0, 26};
  strip->depth = 1;
  lblKeys = HintLine(strip->gameObject(), "Keys", {}, 820, KeysLine(false), 18);
  keyHints = strip->gameObject();

  SetGroup(root);
  ShowAmmo(nullptr);
}

}  // namespace sb
