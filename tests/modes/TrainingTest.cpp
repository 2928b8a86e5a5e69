// Training on the real menu scene: the endless fight from the menu's tile, its respawns,
// its limit of four enemies, and that it pays nothing and ends nothing; Home from the
// settings takes all of it away, the pending respawn included.
#include "match/MatchFixture.h"

#include <algorithm>

#include "game/arena/Map.h"
#include "game/arena/PlayerSpawnController.h"
#include "game/modes/TrainingModeController.h"
#include "game/screens/SettingUI.h"

namespace modes_test {
namespace {

class Training : public match_test::MatchTest {
 protected:
  sb::TrainingModeController* training = nullptr;

  void SetUp() override {
    MatchTest::SetUp();
    training = sb::TrainingModeController::Build(*scene);
    Frames(2);
    ASSERT_TRUE(menu.menu->ButtonsShown());
  }
  // From the menu's tile to the creature on the arena.
  void StartTraining() {
    ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kTraining));
    ASSERT_TRUE(RunUntil([&] { return training->player && training->trainingMap; }, 3)) << "no training started";
  }
  int Creatures() const {
    auto all = scene->FindObjectsOfType<sb::SpiderController>();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](sb::SpiderController* c) { return !c->gameObject()->isDestroying(); }));
  }
  int TrainingMaps() const {
    auto all = scene->FindObjectsOfType<sb::Map>(true);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](sb::Map* m) { return !m->gameObject()->isDestroying(); }));
  }
  // The nearest of the arena's player spawn points to `at`.
  float DistanceToPlayerSpawn(eng::Vec2 at) const {
    float best = 1e9f;
    for (eng::Transform* t : training->trainingMap->playerSpawnController()->transform()->children())
      best = std::min(best, (t->position().xy() - at).Length());
    return best;
  }
};

TEST_F(Training, TheTileStartsAnEndlessFightThatKeepsTheLevelAndTheCoinsAndEndsNothing) {
  SetLevel(3);
  save->SetCoin(1234);
  StartTraining();
  EXPECT_FALSE(menu.menu->IsShow);
  EXPECT_TRUE(hud->IsShow);
  EXPECT_EQ(hud->levelText, "Training");
  EXPECT_FALSE(hud->pointsBarShown) << "training has no points target";
  EXPECT_EQ(enemies->MaxEnemy, 4);
  auto events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "play_training"), events.end());

  // The enemies keep coming up to four; with four alive no fifth comes.
  for (int second = 0; second < 30; ++second) {
    RealSeconds(1);
    ASSERT_LE(enemies->GetAliveEnemyCount(), 4) << "at " << second << " s";
  }
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 4);
  // Every one the player kills is simply gone, and others come.
  int kills = 0;
  for (int round = 0; round < 6; ++round) {
    for (sb::SpiderController* e : AliveEnemies())
      if (e->gameObject()->activeInHierarchy() && training->player) {
        Kill(e, training->player.get());
        ++kills;
      }
    RealSeconds(6);
    ASSERT_LE(enemies->GetAliveEnemyCount(), 4);
  }
  EXPECT_GE(kills, 8);
  EXPECT_FALSE(results->IsShow) << "no end screen";
  EXPECT_FALSE(game->IsEndGame());
  EXPECT_EQ(game->currentMatchPoint(), 0) << "no points";
  EXPECT_EQ(save->CurrentLevel(), 3);
  EXPECT_EQ(save->Coin(), 1234);
  EXPECT_TRUE(training->trainingMap);
}

TEST_F(Training, ADeadPlayerIsBackTwoSecondsLaterAtASpawnPointWithNoRevivalOrResults) {
  StartTraining();
  RealSeconds(1);
  sb::SpiderController* first = training->player.get();
  Kill(first, nullptr);
  RealSeconds(1.9);
  EXPECT_EQ(training->player.get(), first) << "not before 2 s";
  EXPECT_FALSE(revival->IsShow) << "no revival offer";
  RealSeconds(0.2);
  sb::SpiderController* second = training->player.get();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->IsDead());
  EXPECT_EQ(game->player.get(), second) << "the match's creature spawning made it";
  EXPECT_LT(DistanceToPlayerSpawn(second->GetPosition()), 25) << "at one of the arena's player spawn points";
  // And again: every death, not only the first.
  Kill(second, nullptr);
  RealSeconds(2.1);
  ASSERT_TRUE(training->player);
  EXPECT_NE(training->player.get(), second);
  EXPECT_FALSE(revival->IsShow);
  EXPECT_FALSE(results->IsShow);
}

TEST_F(Training, HomeFromTheSettingsTakesEverythingAwayAndCancelsThePendingRespawn) {
  StartTraining();
  RealSeconds(12);  // enemies on the arena
  ASSERT_GT(AliveEnemies().size(), 0u);
  Kill(training->player.get(), nullptr);
  RealSeconds(0.5);
  menu.settings->SShow(true);
  menu.settings->ClickHome();
  RealSeconds(1);
  EXPECT_TRUE(menu.menu->IsShow);
  EXPECT_FALSE(hud->IsShow);
  RealSeconds(5);  // well past the 2 s the respawn would have taken
  EXPECT_EQ(Creatures(), 0) << "no creature on the menu";
  EXPECT_EQ(TrainingMaps(), 0);
  EXPECT_FALSE(training->player);
  EXPECT_FALSE(game->player);
  EXPECT_TRUE(menu.menu->ButtonsShown());
}

TEST_F(Training, StartingTwiceLeavesOneTrainingArena) {
  training->Play();
  training->Play();
  RealSeconds(2);
  EXPECT_EQ(TrainingMaps(), 1);
  EXPECT_LE(Creatures() - static_cast<int>(AliveEnemies().size()), 1) << "one player's creature";
  // Home and in again: still one.
  sb::MenuUI::ReturnFromMatch(*scene);
  RealSeconds(0.6);
  training->Play();
  RealSeconds(2);
  EXPECT_EQ(TrainingMaps(), 1);
}

TEST_F(Training, WithNoStylesTheArenaStillComes) {
  sb::GameData::Of(*scene).mapStyles.clear();
  StartTraining();  // the arena comes, without a style
  EXPECT_EQ(TrainingMaps(), 1);
}

}  // namespace
}  // namespace modes_test
