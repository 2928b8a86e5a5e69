// The bot plays whole matches through the player's buttons: it fights, every match ends,
// and a match it loses still reports what the player did.
#include <nlohmann/json.hpp>
#include <sstream>

#include "MatchFixture.h"
#include "game/ai/SpiderBrain.h"
#include "game/ai/SpiderMoveHelper.h"
#include "game/match/AutoplayBot.h"
#include "game/match/MatchAutoplay.h"
#include "game/shared/GameClock.h"

namespace match_test {
namespace {

// `--autoplay --matches 6 --spend yes --clock 2026-12-03T10:00`: the season pass counts
// the week's missions under its keys and pays, the bot buys from the shop, and no line
// shows a balance below 0.
TEST_F(MatchTest, AutoplayThatSpendsLeavesSeasonPassProgressAndAPurchase) {
  scene.reset();
  sb::AutoplayOptions options;
  options.matches = 6;
  options.spend = true;
  options.clockStart = sb::GameClock::Parse("2026-12-03T10:00");
  TempDir fresh;
  eng::Storage saved;
  saved.Open(fresh.path());
  eng::Random::Seed(1);
  std::ostringstream out, err;
  EXPECT_EQ(sb::MatchAutoplay::Run(options, saved, out, err), 0) << out.str();
  std::istringstream in(out.str());
  std::string line, bought;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (!j.contains("match")) continue;
    EXPECT_GE(j.at("coins").get<int64_t>(), 0) << line;
    EXPECT_GE(j.at("gems").get<int64_t>(), 0) << line;
    for (const auto& what : j.at("spentBefore"))
      if (what.get<std::string>().rfind("bought ", 0) == 0) bought = what.get<std::string>();
  }
  EXPECT_FALSE(bought.empty()) << out.str();
  EXPECT_GT(saved.GetInt("BattlePass_Season59_Week0_OrderInWeek0_Progress", 0), 0) << "matches played this week";
  EXPECT_GT(saved.GetInt("BattlePassPoint", 0), 0);
  EXPECT_EQ(saved.GetInt("BattlePass_Season59_Reward_Level0_Order0_IsTook", 0), 1);
  scene = std::make_unique<eng::Scene>("Test");
  eng::Scene::SetCurrent(scene.get());
}

// The five matches of `--autoplay --matches 5 --seed 1` from a fresh save: each one ends
// in a win or a loss, the bot wins, takes buff items, and a line carries the player's
// count even when the creature was destroyed at its death.
TEST_F(MatchTest, FiveSeededAutoplayMatchesEachEndWithAResultAndCarryThePlayersCount) {
  scene.reset();
  sb::AutoplayOptions options;
  options.matches = 5;
  TempDir fresh;
  eng::Storage saved;
  saved.Open(fresh.path());
  eng::Random::Seed(1);
  std::ostringstream out, err;
  EXPECT_EQ(sb::MatchAutoplay::Run(options, saved, out, err), 0) << out.str();
  std::istringstream in(out.str());
  std::string line;
  int n = 0, wins = 0;
  double damage = 0, items = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("enemyHitsByFamily")) continue;  // the run's summary
    ++n;
    // Buff items reach the player: every one taken is counted, and each freeze holds
    // every enemy then in the fight where it stands.
    const double taken = j.at("stat").at("pickupItem").get<double>();
    items += taken;
    int byKind = 0;
    for (auto& [kind, count] : j.at("items").at("taken").items()) byKind += count.get<int>();
    EXPECT_EQ(byKind, taken) << line;
    const auto& freeze = j.at("items").at("freeze");
    EXPECT_EQ(freeze.at("enemiesHeld"), freeze.at("enemiesInFight")) << line;
    EXPECT_EQ(freeze.at("heldTravel").get<double>(), 0) << line;
    EXPECT_TRUE(j.at("result") == "win" || j.at("result") == "loss") << line;
    ASSERT_TRUE(j.at("stat").contains("damage")) << line;
    damage += j.at("stat").at("damage").get<double>();
    if (j.at("result") == "win") {
      ++wins;
      EXPECT_GE(j.at("killsByPlayer").get<int>(), 1) << line;
    }
  }
  EXPECT_EQ(n, 5);
  EXPECT_GT(damage, 0) << "the bot hurts its opponents";
  EXPECT_GT(items, 0) << "and takes buff items";
  EXPECT_GE(wins, 1) << out.str();
  scene = std::make_unique<eng::Scene>("Test");
  eng::Scene::SetCurrent(scene.get());
}

// The bot walks with the creature's own planner only while it holds the controls, the
// computer creatures' brain stays asleep in it, and its count of the player's match
// outlives the creature.
TEST_F(MatchTest, TheBotsPlannerRunsOnlyWithTheControlsAndItsCountOutlivesTheCreature) {
  auto* bot = scene->CreateObject("Bot")->AddComponent<sb::AutoplayBot>();
  StartFight();
  sb::SpiderController* player = game->player.get();
  ASSERT_EQ(bot->controlled(), player);
  auto* legs = player->GetComponentInChildren<sb::SpiderMoveHelper>(true);
  auto* brain = player->GetComponentInChildren<sb::SpiderBrain>(true);
  ASSERT_TRUE(legs && brain);
  EXPECT_TRUE(legs->IsActive());
  EXPECT_NE(legs->orders, nullptr) << "the planner's presses go through the bot";
  EXPECT_FALSE(brain->isFighting) << "the bot makes its own choices";
  player->stat.damage = 42;
  player->stat.shoot = 7;
  Frames(1);
  sb::MatchControls::Of(*scene).DisableController();
  EXPECT_EQ(bot->controlled(), nullptr);
  EXPECT_FALSE(legs->IsActive()) << "no presses without the controls";
  EXPECT_EQ(legs->orders, nullptr);
  scene->Destroy(player->gameObject());
  Frames(2);
  EXPECT_FALSE(game->player);
  EXPECT_FLOAT_EQ(bot->matchStat().damage, 42);
  EXPECT_EQ(bot->matchStat().shoot, 7);
}

}  // namespace
}  // namespace match_test
