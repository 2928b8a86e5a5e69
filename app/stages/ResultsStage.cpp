// "results": the results screen of a won match on the menu scene as the game builds it,
// with the match's challenges dealt and the first two reached, so its count-up, its x5
// sponsor break and its buttons can be looked at and pressed.
#include "app/GameScenes.h"
#include "engine/platform/Stages.h"
#include "game/match/MenuScene.h"
#include "game/progression/MissionManager.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/MenuUI.h"

namespace {

class ShowResults : public eng::Behaviour {
 public:
  sb::EndgameUI* results = nullptr;
  void Start() override {
    sb::MissionManager& missions = sb::MissionManager::Of(*scene());
    missions.RandomInGameMission();
    for (size_t i = 0; i < 2 && i < missions.inGameMissions.size(); ++i) {
      sb::IngameMission& c = *missions.inGameMissions[i];
      c.SetMissionProgress(c.GetAmount());
    }
    if (auto* menu = sb::MenuUI::gInstance()) menu->HHide();
    results->SShow(true);
  }
};

void Build(eng::Scene& s) {
  sb::MenuSceneOptions options;
  options.dailyReward = false;
  sb::MenuScene menu = sb::app::BuildMenu(s, options);
  s.CreateObject("Show Results")->AddComponent<ShowResults>()->results = menu.results;
}

}  // namespace

ENG_STAGE("results", Build)
