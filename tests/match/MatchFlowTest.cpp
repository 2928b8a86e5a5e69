// Whole matches from the Play button: the end check, the one revival offer, the result and
// what a win changes.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "MatchFixture.h"
#include "game/arena/Map.h"
#include "game/match/MatchAutoplay.h"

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
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 3));
  EXPECT_TRUE(results->isWin);
}

TEST_F(MatchTest, ASecondDeathInAMatchLosesWithoutAnotherOffer) {
  StartFight();
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
  EXPECT_TRUE(game->IsShowRevival);
  revival->Hide(true);  // the player watched the video
  ASSERT_TRUE(RunUntil([&] { return game->player && !game->player->IsFreeze(); }, 3));
  EXPECT_FALSE(game->player->IsDead());
  std::vector<std::string> events = Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "revival"), events.end());
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 5));
  EXPECT_FALSE(results->isWin);
  EXPECT_FALSE(revival->IsShow) << "no second revival offer";
  EXPECT_EQ(save->CurrentLevel(), 1);
}

TEST_F(MatchTest, ADeclinedRevivalThawsTheEnemiesAndLoses) {
  StartFight();
  ASSERT_TRUE(RunUntil([&] { return AliveEnemies().size() == 2 && enemies->GetAliveEnemyList().size() == 2; }, 10));
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return revival->IsShow; }, 2));
  for (auto* e : AliveEnemies()) EXPECT_TRUE(e->IsFreeze());
  revival->ClickNoThanks();
  for (auto* e : AliveEnemies()) EXPECT_FALSE(e->IsFreeze());
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 3));
  EXPECT_FALSE(results->isWin);
  EXPECT_EQ(save->CurrentLevel(), 1);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::CompleteLevel), 1);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::WinLevel), 0);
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
  EXPECT_EQ(save->CurrentLevel(), 9) << "the level rises only after the report";
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 3));
  Kill(game->player.get(), nullptr);
  RealSeconds(2);
  EXPECT_EQ(save->CurrentLevel(), 10);
  EXPECT_EQ(results->timesShown, 1);
  EXPECT_FALSE(revival->IsShow);
  // 7 before, and the three kills credited to the player since.
  EXPECT_EQ(sb::MissionManager::Of(*scene).ReportedProgress(sb::MissionType::Kill), 10);
  EXPECT_EQ(sb::MissionManager::Of(*scene).ReportedProgress(sb::MissionType::DealDamage), 12);
  EXPECT_EQ(sb::MissionManager::Of(*scene).ReportedProgress(sb::MissionType::Victory), 1);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::Kill), 10);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::WinLevel), 1);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::CompleteLevelWith50Heal), 1);

  // The next match is logged in the new level's bucket and starts from zero points.
  results->ClickContinue();
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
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

namespace match_test {
namespace {

// The bot's runs are a measurement: the same seed and save give the same lines.
TEST_F(MatchTest, AutoplayLinesRepeatWithTheSeedAndEachMatchIsLogged) {
  scene.reset();
  sb::AutoplayOptions options;
  options.matches = 2;
  options.level = 3;
  options.matchSecondsLimit = 15;
  options.sponsor = false;  // the daily reward claimed plainly: no sponsor break
  std::string lines[2];
  TempDir saves[2];
  for (int run = 0; run < 2; ++run) {
    std::string& text = lines[run];
    // A fresh save each time: the arena bags live in it.
    eng::Storage saved;
    saved.Open(saves[run].path());
    eng::Random::Seed(6);
    std::ostringstream out, err;
    int code = sb::MatchAutoplay::Run(options, saved, out, err);
    // Nothing can end a match yet when no side can hurt the other: each is unfinished.
    EXPECT_EQ(code, 1);
    text = out.str();
    EXPECT_EQ(Events(saves[run].path()), (std::vector<std::string>{"play_000", "play_000"}));
  }
  EXPECT_EQ(lines[0], lines[1]);
  std::istringstream in(lines[0]);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("enemyHitsByFamily")) continue;  // the run's summary
    ++n;
    EXPECT_EQ(j.at("match"), n);
    EXPECT_EQ(j.at("result"), "unfinished");
    EXPECT_EQ(j.at("levelBefore"), 3);
    EXPECT_EQ(j.at("levelAfter"), 3);
    EXPECT_TRUE(j.at("stat").contains("moveUnit"));
    EXPECT_GT(j.at("stat").at("moveUnit").get<double>(), 0) << "the bot walks";
  }
  EXPECT_EQ(n, 2);
  scene = std::make_unique<eng::Scene>("Test");
  eng::Scene::SetCurrent(scene.get());
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

TEST_F(MatchTest, TheRemoteSettingPicksTheAutomaticRevivalOfferWhichCannotReviveYet) {
  sb::RevivalUI_RewardedInterstitial* automatic = menu.revivalAuto;
  std::ofstream(dir.path() / sb::HalvaneBridge::kRemoteConfigFile) << R"({"revival_by": "rewarded_interstitial"})";
  sb::HalvaneBridge::gInstance()->FetchRemoteConfig();
  StartFight();
  Kill(game->player.get(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return automatic->IsShow; }, 2));
  EXPECT_FALSE(revival->IsShow);
  // Without a rewarded interstitial the countdown runs out into a loss.
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 9));
  EXPECT_FALSE(results->isWin);
}

TEST_F(MatchTest, TheSceneTestFightHasNoCountdownPointsOrEnd) {
  sb::SpiderController* me = sb::SpiderController::Spawn(*scene, sb::SpiderController::kTemplate, {0, 0});
  sb::SpiderController* them = sb::SpiderController::Spawn(*scene, sb::SpiderController::kTemplate, {200, 0});
  game->isTesting = true;
  game->spiderTest = me;
  game->enemysTest = {eng::Ref<sb::SpiderController>(them)};
  sb::SpiderController* steered = nullptr;
  sb::MatchControls::Of(*scene).enableController = [&](sb::SpiderController* s) { steered = s; };
  game->PlayPlay();
  EXPECT_EQ(steered, me);
  EXPECT_EQ(game->player.get(), me);
  EXPECT_TRUE(me->canTakeItem);
  EXPECT_FALSE(them->IsPlayer);
  EXPECT_FALSE(them->canTakeItem);
  EXPECT_FLOAT_EQ(them->health->CurrentHealth(), 20000);
  EXPECT_EQ(enemies->GetAliveEnemyCount(), 1);
  game->SetCurrentMatchPoint(10000);
  Kill(them, me);
  RealSeconds(3);
  EXPECT_FLOAT_EQ(game->currentMatchPoint(), 10000);
  EXPECT_FALSE(game->IsEndGame());
  EXPECT_FALSE(results->IsShow);
  EXPECT_TRUE(hud->shownTimes.empty()) << "no countdown";
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

// The player's shot may kill the last enemy after the player's own death: the match is
// decided then, and no revival is offered on top of the result.
TEST_F(MatchTest, AWinDecidedInTheSlowSecondAfterThePlayersDeathMakesNoOffer) {
  StartFight();
  ASSERT_TRUE(RunUntil([&] { return AliveEnemies().size() == 2; }, 10));
  game->SetCurrentMatchPoint(game->TargetPoint());
  auto alive = AliveEnemies();
  Kill(alive[0], nullptr);
  Kill(game->player.get(), nullptr);
  Kill(alive[1], game->player.get());
  ASSERT_TRUE(RunUntil([&] { return results->IsShow; }, 4));
  EXPECT_TRUE(results->isWin);
  EXPECT_FALSE(revival->IsShow);
  EXPECT_FALSE(game->IsShowRevival);
  EXPECT_EQ(results->timesShown, 1);
}

}  // namespace
}  // namespace match_test
