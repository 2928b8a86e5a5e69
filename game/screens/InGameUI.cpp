#include "game/screens/InGameUI.h"

#include <algorithm>

#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/rules/MatchRules.h"
#include "game/screens/GameSettings.h"
#include "game/screens/ScreenKit.h"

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
  if (isInstant && _sprite) _sprite->fillAmount = std::clamp(fillAmount, 0.f, 1.f);
}

void InGameUI::Start() {
  ShowTime("", 0);
  shownTimes.clear();
  if (IMatchController* game = MatchRules::Of(*scene()).match)
    progressLink_ = game->ProgressPointChange().Subscribe([this](float p, bool instant) { UpdateProgressBar(p, instant); });
}

void InGameUI::OnDestroy() {
  progressLink_.Reset();
  settingLink_.Reset();
}

void InGameUI::SShow() {
  isShow = true;
  settingButtonShown = false;
  ShowTime("", 0);
  shownTimes.clear();  // the blank is no text the match showed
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
  auto* settings = GameSettings::gInstance();
  if (!settings || !isShow) return;
  settings->SetGamePaused(!settings->GamePaused());
}

void InGameUI::LateUpdate() {
  screens::ShowRoot(view.get(), isShow);
  if (btnSetting) screens::ShowRoot(btnSetting->gameObject(), settingButtonShown);
  if (pausedLabel_) {
    auto* settings = GameSettings::gInstance();
    screens::ShowRoot(pausedLabel_->gameObject(), settings && settings->GamePaused());
  }
}

void InGameUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "HUD View");
  view = root;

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

  // Top left: settings (for now: pause).
  Button* setting = CaptionButton(root, "Setting Button", {}, {110, 56}, "II", kNeutral);
  setting->target = setting->GetComponent<UISprite>();
  auto* rect = setting->GetComponent<UISprite>();
  rect->anchored = true;
  rect->anchor = {0, 1};
  rect->anchorOffset = {80, -50};
  KeyCap(setting->gameObject(), {92, 0}, 60, DesktopControls::kSettings);
  btnSetting = setting;
  settingLink_ = setting->onClick.Subscribe([this](const PointerEvent&) { ClickSetting(); });
  pausedLabel_ = Text(root, "Paused", {0, 160}, 600, "Paused", 56, kGold);
  pausedLabel_->gameObject()->SetActive(false);
  root->SetActive(isShow);
}

}  // namespace sb
