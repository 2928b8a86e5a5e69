#pragma once
// A normal match as `--headless --autoplay` plays it, for the benchmarks: the player's
// creature (steered by the autoplay bot) against two enemies on a real arena, with the
// match controller, the spawners and the screens the match talks to, answered as a
// player who takes the fight and no revival. Saves go to a folder of its own, removed
// at the end. With `withView` it also has what the windowed quick match shows: the
// camera rig, the on-screen controls, the HUD and the screens, on their canvases.
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "game/arena/DecalManager.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/creature/SpiderController.h"
#include "game/economy/UserData.h"
#include "game/match/AutoplayBot.h"
#include "game/match/GameController.h"
#include "game/match/MatchControls.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/ControlsLayout.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/WeaponSpawnedManager.h"

namespace bench {

class MatchScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit MatchScene(const std::string& name, bool withView = false) {
    namespace fs = std::filesystem;
    data_ = fs::temp_directory_path() / ("silkbrawl-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(data_);
    eng::Random::Seed(3);
    eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json");
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    store_.Open(data_);

    scene = std::make_unique<eng::Scene>(name);
    eng::Scene::SetCurrent(scene.get());
    eng::Scene& s = *scene;
    sb::UserData::Install(s, store_).SetCurrentLevel(1);
    s.CreateObject("Settings")->AddComponent<sb::GameSettings>();
    s.CreateObject("Bridge")->AddComponent<sb::HalvaneBridge>();
    s.CreateObject("Menu")->AddComponent<sb::MenuUI>();
    auto* hud = s.CreateObject("HUD")->AddComponent<sb::InGameUI>();
    loadout_ = s.CreateObject("Loadout")->AddComponent<sb::ChooseWeaponPregameUI>();
    revival_ = s.CreateObject("Revival")->AddComponent<sb::RevivalUI_Rewarded>();
    results_ = s.CreateObject("Results")->AddComponent<sb::EndgameUI>();
    enemies_ = s.CreateObject("Enemies")->AddComponent<sb::EnemySpawnManager>();
    s.CreateObject("Weapons")->AddComponent<sb::WeaponSpawnedManager>();
    s.CreateObject("Decals")->AddComponent<sb::DecalManager>();
    s.CreateObject("Bot")->AddComponent<sb::AutoplayBot>();
    if (withView) {
      sb::MatchControls::BuildCameraRig(s);
      eng::Object* play = CanvasRoot(s, "Play Canvas", 0);
      sb::ControlsLayout::Build(play);
      hud->BuildView(play);
      eng::Object* screens = CanvasRoot(s, "Screens Canvas", 10);
      loadout_->BuildView(screens);
      revival_->BuildView(screens);
      results_->BuildView(screens);
    }
    eng::Object* g = s.CreateObject("GameController");
    g->SetActive(false);
    game_ = g->AddComponent<sb::GameController>();
    game_->spiderPrefab = eng::Assets::LoadTemplate(sb::SpiderController::kTemplate);
    g->SetActive(true);
  }

  ~MatchScene() {
    scene.reset();
    eng::Scene::SetCurrent(nullptr);
    store_.Close();
    eng::Assets::Reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  MatchScene(const MatchScene&) = delete;
  MatchScene& operator=(const MatchScene&) = delete;

  // Starts the first match and plays on until both enemies are in the fight (at most 30
  // s of game time); false if they never were.
  bool PlayIntoFight() {
    game_->PlayPlay();
    for (int i = 0; i < 60 * 30 && enemies_->GetAliveEnemyCount() < 2; ++i) Frame();
    return enemies_->GetAliveEnemyCount() >= 2;
  }

  // One frame, answering the screens as a player who takes the fight and no revival.
  void Frame() {
    if (loadout_->isShow) loadout_->ClickFight();
    if (revival_->isShow) revival_->ClickNoThanks();
    if (results_->isShow) results_->ClickContinue();
    scene->Frame(kFrame);
  }

  std::unique_ptr<eng::Scene> scene;

 private:
  static eng::Object* CanvasRoot(eng::Scene& s, const char* name, int sortOrder) {
    eng::Object* o = s.CreateObject(name);
    auto* c = o->AddComponent<eng::ui::Canvas>();
    c->referenceHeight = 720;
    c->sortOrder = sortOrder;
    return o;
  }

  std::filesystem::path data_;
  eng::Storage store_;
  sb::GameController* game_ = nullptr;
  sb::ChooseWeaponPregameUI* loadout_ = nullptr;
  sb::RevivalUI_Rewarded* revival_ = nullptr;
  sb::EndgameUI* results_ = nullptr;
  sb::EnemySpawnManager* enemies_ = nullptr;
};

}  // namespace bench
