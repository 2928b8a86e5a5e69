// Whole matches from the Play button: the end check, the one revival offer, the result and
// what a win changes.
#include <algorithm>

#include "MatchFixture.h"
#include "game/arena/Map.h"

namespace match_test {
namespace {

TEST_F(MatchTest, OnceTheTargetIsReachedNoEnemyAppearsAndTheLastDeathWins) {
  StartFight();
  ASSERT_TRUE(RunUntil([&] { return AliveEnemies().size() == 2; }, 10));
  game->SetCurrentMatchPoint(game->TargetPoint());
  auto alive = AliveEnemies();
  Kill(alive[0], game->player.get());
  RealSeconds(6);  // three spawn periods
  EXPECT_FALSE(game->IsEndGame()) << "one enemy still lives";
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 1);
  EXPECT_EQ(enemies->GetEnemyList().size(), 2u) << "no enemy after the target";
  Kill(alive[1], nullptr);
  EXPECT_TRUE(game->IsEndGame());
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 3));
  EXPECT_TRUE(results->isWin);
}

TEST_F(MatchTest, ASecondDeathInAMatchLosesWithoutAnotherOffer) {
  StartFight();
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->isShow; }, 2));
  EXPECT_TRUE(game->IsShowRevival);
  revival->Hide(true);  // the player watched the video
  ASSERT_TRUE(RunUntil([&] { return game->player && !game->player->IsFreeze(); }, 3));
  EXPECT_FALSE(game->player->IsDead());
  std::vector<std::string> events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "revival"), events.end());
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 5));
  EXPECT_FALSE(results->isWin);
  EXPECT_FALSE(revival->isShow) << "no second revival offer";
  EXPECT_EQ(sb::UserData::CurrentLevel(), 1);
}

TEST_F(MatchTest, ADeclinedRevivalThawsTheEnemiesAndLoses) {
  StartFight();
  ASSERT_TRUE(RunUntil([&] { return AliveEnemies().size() == 2 && enemies->GetAliveEnemyList().size() == 2; }, 10));
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->isShow; }, 2));
  for (auto* e : AliveEnemies()) EXPECT_TRUE(e->IsFreeze());
  revival->ClickNoThanks();
  for (auto* e : AliveEnemies()) EXPECT_FALSE(e->IsFreeze());
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 3));
  EXPECT_FALSE(results->isWin);
  EXPECT_EQ(sb::UserData::CurrentLevel(), 1);
  EXPECT_EQ(sb::BattlePassManager::ReportedProgress(sb::BattlePassMissionType::CompleteLevel), 1);
  EXPECT_EQ(sb::BattlePassManager::ReportedProgress(sb::BattlePassMissionType::WinLevel), 0);
}

TEST_F(MatchTest, AWinRaisesTheLevelOnceAfterTheReportAndLaterDeathsCountNothing) {
  SetLevel(9);
  StartFight();
  ASSERT_TRUE(RunUntil([&] { return AliveEnemies().size() == 2; }, 10));
  game->player->stat.kill = 7;
  game->player->stat.damage = 12.9f;
  game->SetCurrentMatchPoint(game->TargetPoint());
  auto alive = AliveEnemies();
  Kill(alive[0], game->player.get());
  Kill(alive[1], game->player.get());
  ASSERT_TRUE(game->IsEndGame());
  float points = game->currentMatchPoint();
  // An enemy dying while the end runs, and the player too.
  sb::SpiderController* late = game->SpawnEnemy({0, 0, 0}, true);
  Kill(late, game->player.get());
  EXPECT_FLOAT_EQ(game->currentMatchPoint(), points);
  EXPECT_EQ(sb::UserData::CurrentLevel(), 9) << "the level rises only after the report";
  ASSERT_TRUE(RunUntil([&] { return results->isShow; }, 3));
  Kill(game->player.get(), nullptr);
  RealSeconds(2);
  EXPECT_EQ(sb::UserData::CurrentLevel(), 10);
  EXPECT_EQ(results->timesShown, 1);
  EXPECT_FALSE(revival->isShow);
  // 7 before, and the three kills credited to the player since.
  EXPECT_EQ(sb::MissionManager::ReportedProgress(sb::MissionType::Kill), 10);
  EXPECT_EQ(sb::MissionManager::ReportedProgress(sb::MissionType::DealDamage), 12);
  EXPECT_EQ(sb::MissionManager::ReportedProgress(sb::MissionType::Victory), 1);
  EXPECT_EQ(sb::BattlePassManager::ReportedProgress(sb::BattlePassMissionType::Kill), 10);
  EXPECT_EQ(sb::BattlePassManager::ReportedProgress(sb::BattlePassMissionType::WinLevel), 1);
  EXPECT_EQ(sb::BattlePassManager::ReportedProgress(sb::BattlePassMissionType::CompleteLevelWith50Heal), 1);

  // The next match is logged in the new level's bucket and starts from zero points.
  results->ClickContinue();
  ASSERT_TRUE(RunUntil([&] { return loadout->isShow; }, 10));
  std::vector<std::string> plays;
  for (const std::string& e : Events())
    if (e.rfind("play_", 0) == 0) plays.push_back(e);
  EXPECT_EQ(plays, (std::vector<std::string>{"play_000", "play_001"}));
  EXPECT_FLOAT_EQ(game->currentMatchPoint(), 0);
  EXPECT_FALSE(game->IsEndGame());
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 0);
}

TEST_F(MatchTest, WithoutALoadoutScreenTheMatchLogsThatItIsStuck) {
  scene->DestroyImmediate(loadout->gameObject());
  game->PlayPlay();
  RealSeconds(5);
  std::vector<std::string> events = Events();
  EXPECT_EQ(events, (std::vector<std::string>{"stuck_at_start", "play_000"}));
  ASSERT_TRUE(game->player);
  EXPECT_TRUE(game->player->IsFreeze());
}

}  // namespace
}  // namespace match_test
