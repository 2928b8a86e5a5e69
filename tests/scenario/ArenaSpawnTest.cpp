// Every match arena has a scenario that puts a creature from the shipped template on each
// of its player spawn points; each one must stand on the ground within 2 s and stay there.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "game/modes/ScenarioFile.h"
#include "game/modes/ScenarioRunner.h"
#include "game/modes/ScenarioWorld.h"

namespace {

using nlohmann::json;

using ArenaSpawn = sbtest::ShippedContentTest;

TEST_F(ArenaSpawn, ACreatureOnEveryPlayerSpawnPointStandsWithinTwoSeconds) {
  std::vector<std::string> maps = eng::Assets::List("Map");
  ASSERT_FALSE(maps.empty());
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    std::string file = std::string(SILKBRAWL_CONTENT_DIR) + "/scenarios/spawn_" +
                       std::filesystem::path(map).filename().string() + ".json";
    sb::ScenarioFile scenario;
    sb::ScenarioFault fault;
    ASSERT_TRUE(sb::LoadScenarioFile(file, scenario, fault)) << fault.Message();
    EXPECT_EQ(scenario.stage.map, map);
    EXPECT_LE(scenario.seconds, 2.f);

    // One shipped creature per spawn point, each point once.
    size_t points = sb::ScenarioWorld::PlayerSpawnPoints(map).size();
    EXPECT_GE(points, 2u);
    std::set<int> used;
    for (const sb::ScenarioCreatureSpec& c : scenario.creatures) {
      EXPECT_TRUE(c.templateName.empty()) << c.id << " must be the shipped creature";
      EXPECT_EQ(c.position, eng::Vec2()) << c.id << " must stand on the point itself";
      used.insert(c.spawnPoint);
    }
    EXPECT_EQ(used.size(), points);
    EXPECT_EQ(scenario.creatures.size(), points);
    EXPECT_TRUE(used.empty() || (*used.begin() == 0 && *used.rbegin() == static_cast<int>(points) - 1));

    std::ostringstream out, err;
    ASSERT_EQ(sb::ScenarioRunner::Run(scenario, file, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::string line;
    std::vector<json> steps;
    while (std::getline(lines, line)) steps.push_back(json::parse(line));
    ASSERT_GE(steps.size(), 2u);
    // Standing, not bouncing: grounded on every line of the last half second.
    double end = steps[steps.size() - 2]["time"].get<double>();
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      if (steps[i]["time"].get<double>() < end - 0.5) continue;
      for (const json& c : steps[i]["creatures"]) {
        EXPECT_TRUE(c["grounded"].get<bool>()) << c["id"] << " at " << steps[i]["time"];
        EXPECT_FALSE(c["dead"].get<bool>()) << c["id"];
      }
    }
  }
}

}  // namespace
