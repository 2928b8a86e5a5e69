// The bot plays whole matches through the player's buttons: it fights, and a match it
// loses still reports what the player did.
#include <nlohmann/json.hpp>
#include <sstream>

#include "MatchFixture.h"
#include "game/ai/SpiderBrain.h"
#include "game/match/AutoplayBot.h"
#include "game/match/MatchAutoplay.h"

namespace match_test {
namespace {

TEST_F(MatchTest, TheAutoplayBotFightsAndEveryLineCarriesThePlayersCount) {
  scene.reset();
  ResetSingletons();
  sb::AutoplayOptions options;
  options.matches = 3;
  options.level = 1;
  options.matchSecondsLimit = 120;
  TempDir save;
  sb::UserData::Reset();
  eng::OpenDefaultStorage(save.path());
  eng::SetDataDirOverride(save.path());
  eng::Random::Seed(1);
  std::ostringstream out, err;
  sb::MatchAutoplay::Run(options, out, err);
  std::istringstream in(out.str());
  std::string line;
  int n = 0, finished = 0;
  double damage = 0;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j.contains("enemyHitsByFamily")) continue;  // the run's summary
    ++n;
    if (j.at("result") != "unfinished") ++finished;
    // A creature destroyed at its death must not leave an empty count behind.
    ASSERT_TRUE(j.at("stat").contains("damage")) << line;
    damage += j.at("stat").at("damage").get<double>();
    if (j.at("result") == "win") {
      EXPECT_GE(j.at("killsByPlayer").get<int>(), 1) << line;
    }
  }
  EXPECT_EQ(n, 3);
  EXPECT_GT(damage, 0) << "the bot hurts its opponents";
  EXPECT_GE(finished, 1) << out.str();
  scene = std::make_unique<eng::Scene>("Test");
  eng::Scene::SetCurrent(scene.get());
}

// The bot thinks with the creature's own brain only while it holds the controls, and its
// count of the player's match outlives the creature.
TEST_F(MatchTest, TheBotsBrainRunsOnlyWithTheControlsAndItsCountOutlivesTheCreature) {
  auto* bot = scene->CreateObject("Bot")->AddComponent<sb::AutoplayBot>();
  StartFight();
  sb::SpiderController* player = game->player.get();
  ASSERT_EQ(bot->controlled(), player);
  auto* brain = player->GetComponentInChildren<sb::SpiderBrain>(true);
  ASSERT_TRUE(brain);
  EXPECT_TRUE(brain->isActiveAndEnabled());
  EXPECT_TRUE(brain->isFighting);
  player->stat.damage = 42;
  player->stat.shoot = 7;
  Frames(1);
  sb::MatchControls::DisableController();
  EXPECT_EQ(bot->controlled(), nullptr);
  EXPECT_FALSE(brain->isActiveAndEnabled()) << "no presses without the controls";
  scene->Destroy(player->gameObject());
  Frames(2);
  EXPECT_FALSE(game->player);
  EXPECT_FLOAT_EQ(bot->matchStat().damage, 42);
  EXPECT_EQ(bot->matchStat().shoot, 7);
}

}  // namespace
}  // namespace match_test
