/*
 * Follows a match by polling. ReportMatches puts one reporter object into the scene and hands it
 * the game and four screens; from then on its Update compares their state with what it saw last
 * time. A change on a screen, or the start of a fight, goes to the log through Say. Finer events
 * go to standard output through Play, some from callbacks on the player's creature and some from
 * counters read in Update. When the game's player pointer changes, the callbacks and per-creature
 * state start over.
 */
#include "app/MatchReport.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/creature/SpiderController.h"
#include "game/match/GameController.h"
#include "game/match/MenuScene.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/InGameUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"

namespace {

using namespace eng;

// A milestone: in the log, like the rest of the game's running commentary.
void Say(const std::string& line) { eng::Log::Info("match: " + line); }

// The play-by-play: only when asked for, as it comes many times a second.
void Play(const std::string& line) {
  if (!sb::app::MatchPlayByPlay()) return;
  std::printf("match: %s\n", line.c_str());
  // Output to a pipe is held back in blocks, so without the flush a script reading along would get
  // the lines late.
  std::fflush(stdout);
}

// Reports what happens in the matches of its scene.
class MatchReporter : public Behaviour {
 public:
  // Update uses all five pointers without a null check, so they must be set before its first call.
  sb::GameController* game = nullptr;
  sb::ChooseWeaponPregameUI* loadout = nullptr;
  sb::RevivalUI_Rewarded* revival = nullptr;
  sb::EndgameUI* results = nullptr;
  sb::InGameUI* hud = nullptr;

  void Update() override {
    // The screens come before the player is looked at, so a result is still reported when there is
    // no creature.
    Edge(hud->IsShow, hudShown_, "started");
    Edge(loadout->IsShow, loadoutShown_, "loadout " + loadout->weaponName);
    Edge(revival->IsShow, revivalShown_, "revival offer");
    Edge(results->IsShow, resultsShown_, std::string("result ") + (results->isWin ? "win" : "loss"));
    sb::SpiderController* p = game->player.get();
    if (p != watched_) {
      watched_ = p;
      // The links are cleared even when the new player is null, so none stays held for the old
      // creature.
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
    if (!fighting_ && !p->IsFreeze() && !loadout->IsShow) {
      fighting_ = true;
      Say("fight");
    }
    // Prints the running total: going from 3 to 5 between two updates gives one line, "shots 5".
    if (p->stat.shoot != shots_) {
      shots_ = p->stat.shoot;
      Play("shots " + std::to_string(shots_));
    }
    if (sb::app::MatchPlayByPlay() && Time::realtimeSinceStartup() - lastPlace_ >= 0.5f) {
      lastPlace_ = Time::realtimeSinceStartup();
      Vec2 at = p->body ? p->body->transform()->position().xy() : p->transform()->position().xy();
      auto* enemies = sb::EnemySpawnManager::gInstance();
      // A list of its own, so the player can be added: three listed enemies make four fighters,
      // and "in view 3/4" means one is off screen.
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
  // Logs only the step from false to true, so a screen that stays open is reported once and again
  // after it has closed. Each condition needs its own flag.
  static void Edge(bool now, bool& was, const std::string& line) {
    if (now && !was) Say(line);
    was = now;
  }
  bool jumped_ = false;
  bool hudShown_ = false, loadoutShown_ = false, revivalShown_ = false, resultsShown_ = false, fighting_ = false;
  sb::SpiderController* watched_ = nullptr;
  int shots_ = 0;
  // Starts at -1 so that the first place line need not wait: at time 0 the difference is already
  // 1.
  float lastPlace_ = -1;
  Subscription jumpLink_, webLink_, weaponLink_;
};

}  // namespace

namespace sb::app {

// Returns a reference, so the startup code switches it on by assigning to the call.
bool& MatchPlayByPlay() {
  static bool on = false;
  return on;
}

// Copies the pointers, not the MenuScene, so that struct may go away, but what it points to must
// outlive the reporter.
void ReportMatches(eng::Scene& scene, const MenuScene& menu) {
  auto* reporter = scene.CreateObject("Match Report")->AddComponent<MatchReporter>();
  reporter->game = menu.game;
  reporter->loadout = menu.loadout;
  reporter->revival = menu.revival;
  reporter->results = menu.results;
  reporter->hud = menu.hud;
}

}  // namespace sb::app
