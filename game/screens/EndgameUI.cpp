#include "game/screens/EndgameUI.h"

#include <cmath>
#include <string>

#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/economy/UserData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(EndgameUI)

void EndgameUI::SShow(bool win) {
  isShow = true;
  isWin = win;
  ++timesShown;
  if (bannerWin) bannerWin->SetActive(win);
  if (bannerLose) bannerLose->SetActive(!win);
  if (lblDetail) {
    IMatchController* game = MatchRules::Of(*scene()).match;
    int points = game ? static_cast<int>(std::lround(game->currentMatchPoint())) : 0;
    int target = game ? static_cast<int>(std::lround(game->TargetPoint())) : 0;
    // A win has already raised the level: the next match is the one named.
    lblDetail->text = "Points " + std::to_string(points) + " / " + std::to_string(target) + "     Next: Level " +
                      std::to_string(UserData::Of(*scene()).CurrentLevel());
  }
}

void EndgameUI::ClickContinue() {
  if (!isShow) return;
  HHide();
  if (IMatchController* game = MatchRules::Of(*scene()).match) game->ContinuePlay();
}

void EndgameUI::ClickHome() {
  if (!isShow) return;
  HHide();
  if (onQuit) {
    onQuit();
    return;
  }
  if (IMatchController* game = MatchRules::Of(*scene()).match) game->DestroyOld();
  if (auto* menu = MenuUI::gInstance()) {
    menu->SShow();
    menu->ShowButton();
  }
}

void EndgameUI::LateUpdate() {
  if (isShow && screens::Pressed(DesktopControls::kConfirm)) ClickContinue();
  screens::ShowRoot(view.get(), isShow);
}

void EndgameUI::BuildView(eng::Object* canvasRoot, const char* homeCaption) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(canvasRoot, "Results View");
  view = root;
  Backdrop(root, 0.55f);
  UISprite* panel = Panel(root, "Panel", {0, 0}, {560, 340});
  eng::Object* p = panel->gameObject();
  bannerWin = Text(p, "Banner Win", {0, 110}, 520, "Victory!", 64, kGold)->gameObject();
  bannerLose = Text(p, "Banner Lose", {0, 110}, 520, "Defeated", 64, {0.95f, 0.45f, 0.42f, 1})->gameObject();
  lblDetail = Text(p, "Detail", {0, 30}, 520, "", 24, kMuted);
  Button* next = CaptionButton(p, "Continue Button", {-120, -90}, {210, 76}, "Continue", kGo);
  Button* home = CaptionButton(p, "Home Button", {120, -90}, {210, 76}, homeCaption, kNeutral);
  KeyCap(p, {-120, -146}, 76, DesktopControls::kConfirm);
  btnContinue = next;
  btnHome = home;
  continueLink_ = next->onClick.Subscribe([this](const PointerEvent&) { ClickContinue(); });
  homeLink_ = home->onClick.Subscribe([this](const PointerEvent&) { ClickHome(); });
  root->SetActive(isShow);
}

}  // namespace sb
