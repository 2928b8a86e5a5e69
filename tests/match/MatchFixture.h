#pragma once
// A menu-and-arena scene as the game builds it (MenuScene), on a fresh save data: the
// match controller with the real creature template and arenas, the enemy list, the
// screens it talks to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/arena/CombatantHooks.h"
#include "game/arena/EnemySpawnManager.h"
#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/shared/GameClock.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/match/MatchControls.h"
#include "game/match/MenuScene.h"
#include "game/progression/BattlePassManager.h"
#include "game/progression/MissionManager.h"
#include "game/screens/BattlePassUI.h"
#include "game/screens/ChooseWeaponPregameUI.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/MenuUI.h"
#include "game/screens/PanelWeaponUI.h"
#include "game/screens/RevivalUI_Rewarded.h"
#include "game/screens/ShopUI.h"
#include "game/services/HalvaneBridge.h"
#include "game/weapons/WeaponSpawnedManager.h"
#include "storage/TempDir.h"
#include "support/TestScene.h"

namespace match_test {

class MatchTest : public sbtest::SceneTest {
 protected:
  TempDir dir;
  eng::Storage store;
  sb::UserData* save = nullptr;  // the scene's, over `store`
  sb::GameController* game = nullptr;
  sb::EnemySpawnManager* enemies = nullptr;
  sb::ChooseWeaponPregameUI* loadout = nullptr;
  sb::RevivalUI_Rewarded* revival = nullptr;
  sb::EndgameUI* results = nullptr;
  sb::InGameUI* hud = nullptr;
  int revivalOffers = 0;
  sb::MenuScene menu;  // everything the builder made

  // The menu scene as a test wants it: by default without widgets, camera or sponsor.
  virtual sb::MenuSceneOptions MenuOptions() const {
    sb::MenuSceneOptions o;
    o.view = false;
    o.cameraRig = false;
    o.sponsor = false;
    return o;
  }

  virtual bool HadTodaysReward() const { return true; }

  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(eng::LoadPhysicsSettings(SILKBRAWL_CONTENT_DIR "/physics.json"));
    eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
    eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    eng::Audio::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    store.Open(dir.path());
    save = &sb::UserData::Install(*scene, store);
    // A player who has had today's daily reward: the menu comes straight up.
    if (HadTodaysReward()) sb::SaveValues::SetDay(store, sb::SaveKeys::DailyRewardDay, sb::GameClock::Of(*scene).Today());
    eng::Random::Seed(77);
    SetLevel(1);

    sb::MenuScene built = sb::MenuScene::Build(*scene, MenuOptions());
    ASSERT_EQ(built.error, "");
    menu = built;
    game = built.game;
    hud = built.hud;
    loadout = built.loadout;
    revival = built.revival;
    results = built.results;
    enemies = built.enemies;
    Frames(1);
  }

  void TearDown() override {
    scene.reset();
    store.Close();
    SceneTest::TearDown();
  }

  void SetLevel(int level) { save->SetCurrentLevel(level); }

  // Frames of 1/60 s of real time until `done` holds; false after `maxSeconds`.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // From the Play button to the fight, enemy spawning switched on.
  void StartFight() {
    game->PlayPlay();
    ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10)) << "no loadout screen";
    loadout->ClickFight();
    RealSeconds(3.1);
    ASSERT_TRUE(game->player);
  }

  std::vector<sb::SpiderController*> AliveEnemies() const {
    std::vector<sb::SpiderController*> out;
    for (eng::Object* o : enemies->GetEnemyList())
      if (o)
        if (auto* s = o->GetComponent<sb::SpiderController>(); s && !s->IsDead()) out.push_back(s);
    return out;
  }

  static void Kill(sb::SpiderController* who, sb::SpiderController* by) { who->health->Die({0, 0, 0}, by); }

  // The events written to the analytics file beside the save data, in order.
  std::vector<std::string> Events() const { return Events(dir.path()); }
  static std::vector<std::string> Events(const std::filesystem::path& dataDir) {
    std::vector<std::string> out;
    auto text = eng::ReadFile(dataDir / sb::HalvaneBridge::kEventsFile);
    if (!text) return out;
    size_t start = 0;
    for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = text->substr(start, nl - start);
      auto at = line.find("\"event\":\"");
      if (at != std::string::npos) out.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    return out;
  }
};

}  // namespace match_test
