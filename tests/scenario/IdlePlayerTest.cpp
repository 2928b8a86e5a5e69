// Every match arena has a scenario that puts an idle player's creature on one of its
// player spawn points against two computer creatures of level 1, with weapons dropping
// as in a match: the computer creatures must arm themselves, find it and hurt it within
// 30 s. An arena whose pillars, pockets or drop points keep them away fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "game/modes/ScenarioFile.h"
#include "game/modes/ScenarioRunner.h"
#include "game/modes/ScenarioWorld.h"

namespace {

using nlohmann::json;

// The drops read the player's level from the scene's save, which a scenario keeps in
// memory: a new player's, at level 1.
using IdlePlayer = sbtest::ShippedContentTest;

TEST_F(IdlePlayer, InEveryArenaTheComputerCreaturesHurtAnIdlePlayerWithinThirtySeconds) {
  std::vector<std::string> maps = eng::Assets::List("Map");
  ASSERT_FALSE(maps.empty());
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    std::string file = std::string(SILKBRAWL_CONTENT_DIR) + "/scenarios/idle_" +
                       std::filesystem::path(map).filename().string() + ".json";
    sb::ScenarioFile scenario;
    sb::ScenarioFault fault;
    ASSERT_TRUE(sb::LoadScenarioFile(file, scenario, fault)) << fault.Message();
    // As a match sets it up: the arena's own drops and spawn points, nothing in hand.
    EXPECT_EQ(scenario.stage.map, map);
    EXPECT_TRUE(scenario.stage.drops);
    EXPECT_TRUE(scenario.stage.weapons.empty());
    EXPECT_LE(scenario.seconds, 30.f);
    ASSERT_EQ(scenario.creatures.size(), 3u);
    const sb::ScenarioCreatureSpec& player = scenario.creatures[0];
    EXPECT_TRUE(player.player);
    EXPECT_FALSE(player.brain);
    EXPECT_TRUE(player.timeline.empty()) << "the player does nothing";
    EXPECT_GE(player.spawnPoint, 0);
    EXPECT_EQ(player.weapon, -1);
    for (size_t i = 1; i < 3; ++i) {
      const sb::ScenarioCreatureSpec& c = scenario.creatures[i];
      EXPECT_FALSE(c.player);
      EXPECT_TRUE(c.brain);
      EXPECT_EQ(c.level, 1);
      EXPECT_GE(c.enemySpawnPoint, 0);
      EXPECT_EQ(c.weapon, -1);
    }

    std::ostringstream out, err;
    ASSERT_EQ(sb::ScenarioRunner::Run(scenario, file, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    const json summary = json::parse(last)["summary"];
    const json& hurt = summary["creatures"][0];
    EXPECT_EQ(hurt["id"], "player");
    EXPECT_GT(hurt["damageTaken"].get<double>(), 0) << "nobody came";
  }
}

}  // namespace
