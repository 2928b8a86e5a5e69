// "quick-match": a normal match straight away, in the window: the menu scene as the game
// builds it, with Play pressed on the first frame. The results screen's second button
// quits instead of going back to the menu. The match's milestones go to the log as
// "match: ..." lines (see MatchReport.h).
#include "app/GameScenes.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "game/match/GameController.h"
#include "game/match/MenuScene.h"
#include "game/screens/MenuUI.h"

namespace {

// Presses Play for the player on the first frame.
class PlayAtOnce : public eng::Behaviour {
 public:
  sb::GameController* game = nullptr;
  void Start() override { game->PlayPlay(); }
};

void Build(eng::Scene& s) {
  sb::MenuSceneOptions options;
  options.homeCaption = "Quit";
  options.dailyReward = false;
  options.onQuit = [] { eng::Loop::RequestQuit(0); };
  sb::MenuScene menu = sb::app::BuildMenu(s, options);
  menu.menu->HHide();  // straight into the match: the menu stays away
  s.CreateObject("Play At Once")->AddComponent<PlayAtOnce>()->game = menu.game;
}

}  // namespace

ENG_STAGE("quick-match", Build)
