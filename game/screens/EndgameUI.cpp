#include "game/screens/EndgameUI.h"

#include "game/match/GameController.h"
#include "game/screens/MenuUI.h"

namespace sb {

SB_COMPONENT(EndgameUI)

void EndgameUI::SShow(bool win) {
  isShow = true;
  isWin = win;
  ++timesShown;
}

void EndgameUI::ClickContinue() {
  if (!isShow) return;
  HHide();
  if (auto* game = GameController::gInstance()) game->ContinuePlay();
}

void EndgameUI::ClickHome() {
  if (!isShow) return;
  HHide();
  if (auto* game = GameController::gInstance()) game->DestroyOld();
  if (auto* menu = MenuUI::gInstance()) {
    menu->SShow();
    menu->ShowButton();
  }
}

}  // namespace sb
