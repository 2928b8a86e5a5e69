// "quick-match": a normal match straight away, in the window, with everything a person
// needs to play it: the match controller with the catalogue, the player's controls and
// the camera rig, the HUD, the loadout, revival, sponsor and results screens. The
// results screen's second button quits, as there is no menu to go back to yet.
// Logs the match's milestones as "match: ..." lines (started, the loadout, fight, the
// revival offer, the result); with the play-by-play switched on (--report-play) it also
// prints the player's jumps, web lines, shots, weapons and place, twice a second, so a
// scripted session can follow the play.
#include <cstdio>
#include <string>
#include <vector>

#include "app/stages/QuickMatch.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/control/DesktopControls.h"
#include "game/control/InputController.h"
#include "game/creature/SpiderController.h"
#include "game/match/GameController.h"
#include "game/match/MatchControls.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/MenuUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/screens/SaveNoticeUI.h"
#include "game/screens/SponsorUI.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace {

using namespace eng;

// A milestone: in the log, like the rest of the game's running commentary.
void Say(const std::string& line) { eng::Log::Info("match: " + line); }

// The play-by-play: only when asked for, as it comes many times a second.
void Play(const std::string& line) {
  if (!sb::app::QuickMatchPlayByPlay()) return;
  std::printf("match: %s\n", line.c_str());
  std::fflush(stdout);
}

// Starts the match on the first frame and reports what happens in it.
class QuickMatchDirector : public Behaviour {
 public:
  sb::GameController* game = nullptr;
  sb::ChooseWeaponPregameUI* loadout = nullptr;
  sb::RevivalUI_Rewarded* revival = nullptr;
  sb::EndgameUI* results = nullptr;
  sb::InGameUI* hud = nullptr;

  void Start() override {
    game->PlayPlay();
    if (auto* input = sb::InputController::gInstance())
      if (auto* desk = input->GetComponent<sb::DesktopControls>())
        settingsLink_ = desk->OnSettings.Subscribe([this] { hud->ClickSetting(); });
    Say("started");
  }

  void Update() override {
    Edge(loadout->isShow, loadoutShown_, "loadout " + loadout->weaponName);
    Edge(revival->isShow, revivalShown_, "revival offer");
    Edge(results->isShow, resultsShown_, std::string("result ") + (results->isWin ? "win" : "loss"));
    sb::SpiderController* p = game->player.get();
    if (p != watched_) {
      watched_ = p;
      jumpLink_ = {};
      webLink_ = {};
      weaponLink_ = {};
      shots_ = 0;
      fighting_ = false;  // a new creature: a new match, or the same one after a revival
      if (p) {
        jumpLink_ = p->onJump.Subscribe([this] {
          Play("jump");
          jumped_ = true;
        });
        webLink_ = p->onWebMaker.Subscribe([] { Play("web"); });
        if (p->weaponManager)
          weaponLink_ = p->weaponManager->OnWeaponChange.Subscribe([](sb::Weapon* w) {
            Play(w ? "holds " + w->WeaponIdentifier.weaponName : std::string("empty-handed"));
          });
      }
    }
    if (!p) return;
    if (jumped_ && !p->IsGrounded()) {
      jumped_ = false;
      Play("off the ground");
    }
    if (!fighting_ && !p->IsFreeze() && !loadout->isShow) {
      fighting_ = true;
      Say("fight");
    }
    if (p->stat.shoot != shots_) {
      shots_ = p->stat.shoot;
      Play("shots " + std::to_string(shots_));
    }
    if (sb::app::QuickMatchPlayByPlay() && Time::realtimeSinceStartup() - lastPlace_ >= 0.5f) {
      lastPlace_ = Time::realtimeSinceStartup();
      Vec2 at = p->body ? p->body->transform()->position().xy() : p->transform()->position().xy();
      auto* enemies = sb::EnemySpawnManager::gInstance();
      std::vector<Object*> fighters = enemies ? enemies->GetAliveEnemyList() : std::vector<Object*>{};
      fighters.push_back(p->body ? p->body->gameObject() : p->gameObject());
      char buf[160];
      std::snprintf(buf, sizeof buf, "player at (%.1f, %.1f) enemies %d points %.0f in view %d/%zu", at.x, at.y,
                    enemies ? enemies->GetAliveEnemyCount() : 0, game->currentMatchPoint(), InView(fighters),
                    fighters.size());
      Play(buf);
    }
  }

 private:
  // How many of the creatures the main camera shows (their main bodies' centres).
  static int InView(const std::vector<Object*>& fighters) {
    Camera* camera = Camera::main();
    if (!camera) return 0;
    const float w = static_cast<float>(ui::Canvas::ScreenWidth()), h = static_cast<float>(ui::Canvas::ScreenHeight());
    int n = 0;
    for (Object* o : fighters) {
      sb::SpiderController* s = o->GetComponent<sb::SpiderController>();
      Object* centre = s && s->body ? s->body->gameObject() : o;
      Vec2 px = camera->WorldToScreenPoint(centre->transform.position());
      if (px.x >= 0 && px.x <= w && px.y >= 0 && px.y <= h) ++n;
    }
    return n;
  }
  static void Edge(bool now, bool& was, const std::string& line) {
    if (now && !was) Say(line);
    was = now;
  }
  bool jumped_ = false;
  bool loadoutShown_ = false, revivalShown_ = false, resultsShown_ = false, fighting_ = false;
  sb::SpiderController* watched_ = nullptr;
  int shots_ = 0;
  float lastPlace_ = -1;
  Subscription jumpLink_, webLink_, weaponLink_, settingsLink_;
};

Object* CanvasRoot(Scene& s, const char* name, int sortOrder) {
  Object* o = s.CreateObject(name);
  auto* c = o->AddComponent<ui::Canvas>();
  c->referenceHeight = 720;
  c->sortOrder = sortOrder;
  return o;
}

void Build(Scene& s) {
  s.CreateObject("Settings")->AddComponent<sb::GameSettings>();
  s.CreateObject("Bridge")->AddComponent<sb::HalvaneBridge>();
  s.CreateObject("Menu")->AddComponent<sb::MenuUI>();
  s.CreateObject("Daily Reward")->AddComponent<sb::DailyRewardUI>();
  s.CreateObject("Loading")->AddComponent<sb::LoadUIAsync>();
  auto* hud = s.CreateObject("HUD")->AddComponent<sb::InGameUI>();
  auto* loadout = s.CreateObject("Loadout")->AddComponent<sb::ChooseWeaponPregameUI>();
  auto* revival = s.CreateObject("Revival")->AddComponent<sb::RevivalUI_Rewarded>();
  s.CreateObject("Revival Auto")->AddComponent<sb::RevivalUI_RewardedInterstitial>();
  auto* results = s.CreateObject("Results")->AddComponent<sb::EndgameUI>();
  auto* sponsor = s.CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
  s.CreateObject("Enemies")->AddComponent<sb::EnemySpawnManager>();
  s.CreateObject("Weapons")->AddComponent<sb::WeaponSpawnedManager>();
  s.CreateObject("Decals")->AddComponent<sb::DecalManager>();

  sb::MatchControls::BuildCameraRig(s);
  // The controls and the HUD under the modal screens, the sponsor over everything.
  Object* play = CanvasRoot(s, "Play Canvas", 0);
  sb::ControlsLayout::Build(play);
  hud->BuildView(play);
  Object* screens = CanvasRoot(s, "Screens Canvas", 10);
  loadout->BuildView(screens);
  revival->BuildView(screens);
  results->BuildView(screens, "Quit");
  results->onQuit = [] { Loop::RequestQuit(0); };
  sponsor->BuildView(CanvasRoot(s, "Sponsor Canvas", 20));
  s.CreateObject("Save Notice")->AddComponent<sb::SaveNoticeUI>()->BuildView(CanvasRoot(s, "Notice Canvas", 30));

  Object* g = s.CreateObject("GameController");
  g->SetActive(false);
  auto* game = g->AddComponent<sb::GameController>();
  try {
    game->spiderPrefab = Assets::LoadTemplate(sb::SpiderController::kTemplate);
  } catch (const AssetError& e) {
    eng::Log::Error(std::string("match: no creature: ") + e.what());
  }
  g->SetActive(true);

  auto* director = s.CreateObject("Quick Match")->AddComponent<QuickMatchDirector>();
  director->game = game;
  director->loadout = loadout;
  director->revival = revival;
  director->results = results;
  director->hud = hud;
}

}  // namespace

ENG_STAGE("quick-match", Build)

bool& sb::app::QuickMatchPlayByPlay() {
  static bool on = false;
  return on;
}
