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
#include "game/arena/EnemySpawnManager.h"
#include "game/economy/UserData.h"
#include "game/match/AutoplayBot.h"
#include "game/match/GameController.h"
#include "game/match/MenuScene.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/RevivalUI_Rewarded.h"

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
    // The scene the game builds, as the autoplay has it; with the view, as the windowed
    // quick match shows it (camera rig, on-screen controls, HUD, screens, the arena's
    // dressing).
    sb::MenuSceneOptions options;
    options.view = withView;
    options.cameraRig = withView;
    options.controls = withView;
    options.sponsor = false;
    options.dailyReward = false;
    options.beforeMatch = [](eng::Scene& in) { in.CreateObject("Bot")->AddComponent<sb::AutoplayBot>(); };
    sb::MenuScene menu = sb::MenuScene::Build(s, options);
    if (withView) menu.menu->HHide();
    game_ = menu.game;
    loadout_ = menu.loadout;
    revival_ = menu.revival;
    results_ = menu.results;
    enemies_ = menu.enemies;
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
    if (loadout_->IsShow) loadout_->ClickFight();
    if (revival_->IsShow) revival_->ClickNoThanks();
    if (results_->IsShow) results_->ClickContinue();
    scene->Frame(kFrame);
  }

  std::unique_ptr<eng::Scene> scene;

 private:
  std::filesystem::path data_;
  eng::Storage store_;
  sb::GameController* game_ = nullptr;
  sb::ChooseWeaponPregameUI* loadout_ = nullptr;
  sb::RevivalUI_Rewarded* revival_ = nullptr;
  sb::EndgameUI* results_ = nullptr;
  sb::EnemySpawnManager* enemies_ = nullptr;
};

}  // namespace bench
