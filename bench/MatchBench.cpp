// How fast a normal match runs headless: the player's creature (steered by the autoplay
// bot) against two enemies on a real arena, with the match controller, the spawners and
// the screens the match talks to, as `--headless --autoplay` plays it. Counter
// sim_speed_x: game seconds simulated per wall second. When a match ends the next one
// starts, so the figure covers the overview, the countdown and the end as well as the
// fight, in the share a match has them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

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
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/RevivalUI_Rewarded.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

struct MatchScene {
  std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>("match-bench");
  sb::GameController* game = nullptr;
  sb::ChooseWeaponPregameUI* loadout = nullptr;
  sb::RevivalUI_Rewarded* revival = nullptr;
  sb::EndgameUI* results = nullptr;
  sb::EnemySpawnManager* enemies = nullptr;

  explicit MatchScene(eng::Storage& store) {
    eng::Scene::SetCurrent(scene.get());
    eng::Scene& s = *scene;
    sb::UserData::Install(s, store).SetCurrentLevel(1);
    sb::MenuSceneOptions options;
    options.view = false;
    options.cameraRig = false;
    options.sponsor = false;
    options.beforeMatch = [](eng::Scene& in) { in.CreateObject("Bot")->AddComponent<sb::AutoplayBot>(); };
    sb::MenuScene menu = sb::MenuScene::Build(s, options);
    game = menu.game;
    loadout = menu.loadout;
    revival = menu.revival;
    results = menu.results;
    enemies = menu.enemies;
  }

  // One frame, answering the screens as a player who takes the fight and no revival.
  void Frame() {
    if (loadout->IsShow) loadout->ClickFight();
    if (revival->IsShow) revival->ClickNoThanks();
    if (results->IsShow) results->ClickContinue();
    scene->Frame(kFrame);
  }

  ~MatchScene() {
    scene.reset();
    eng::Scene::SetCurrent(nullptr);
  }
};

void BM_NormalMatch(benchmark::State& state) {
  fs::path data = fs::temp_directory_path() / ("silkbrawl-match-bench-" + std::to_string(getpid()));
  fs::create_directories(data);
  eng::Random::Seed(3);
  eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json");
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  eng::Storage store;
  store.Open(data);
  {
    MatchScene m(store);
    m.game->PlayPlay();
    // Into the fight with both enemies in it.
    for (int i = 0; i < 60 * 30 && m.enemies->GetAliveEnemyCount() < 2; ++i) m.Frame();
    if (m.enemies->GetAliveEnemyCount() < 2) state.SkipWithError("the match never had two enemies");
    double gameSeconds = 0;
    for (auto _ : state) {
      float before = eng::Time::time();
      m.Frame();
      gameSeconds += eng::Time::time() - before;
    }
    state.counters["sim_speed_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  }
  store.Close();
  eng::Assets::Reset();
  std::error_code ec;
  fs::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_NormalMatch)->Unit(benchmark::kMicrosecond)->MinTime(5);
