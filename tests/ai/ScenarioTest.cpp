// The shipped opponent scenarios, run whole: an unarmed computer creature fetches a weapon
// in view and one behind a wall, flees an armed player, and, armed, approaches, attacks
// and backs off.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Art.h"
#include "game/modes/ScenarioRunner.h"

namespace {

using nlohmann::json;

class AiScenario : public sbtest::ShippedContentTest {
 protected:
  // The recorded lines of a shipped scenario (the summary left out).
  std::vector<json> Run(const std::string& name) {
    std::ostringstream out, err;
    std::string file = std::string(SILKBRAWL_CONTENT_DIR) + "/scenarios/" + name + ".json";
    EXPECT_EQ(sb::ScenarioRunner::RunFile(file, out, err), 0) << err.str();
    EXPECT_EQ(err.str().find("brain"), std::string::npos) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
      json j = json::parse(line);
      if (j.contains("step")) lines.push_back(j);
    }
    return lines;
  }
  static const json& Creature(const json& line, const std::string& id) {
    for (const json& c : line["creatures"])
      if (c["id"] == id) return c;
    static const json none;
    return none;
  }
  static float Distance(const json& line) {
    const json& a = Creature(line, "computer")["position"];
    const json& b = Creature(line, "player")["position"];
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>());
  }
};

TEST_F(AiScenario, AnUnarmedComputerCreatureFetchesAWeaponInViewAndBehindAWall) {
  for (const char* name : {"ai_fetch_weapon", "ai_fetch_behind_wall"}) {
    SCOPED_TRACE(name);
    std::vector<json> lines = Run(name);
    ASSERT_FALSE(lines.empty());
    const json& last = Creature(lines.back(), "computer");
    ASSERT_TRUE(last["weapon"].is_object()) << "holds a weapon at the end";
    EXPECT_EQ(last["weapon"]["id"], 0);
    EXPECT_EQ(last["stat"]["pickupWeapon"], 1);
  }
}

TEST_F(AiScenario, AnUnarmedComputerCreatureFleesAnArmedPlayer) {
  std::vector<json> lines = Run("ai_flee");
  ASSERT_FALSE(lines.empty());
  float start = Distance(lines.front());
  EXPECT_LT(start, 70) << "starts within the rifle's range";
  for (const json& l : lines)
    if (l["time"].get<float>() >= 2) {
      EXPECT_GT(Distance(l), 70) << "out of range at " << l["time"];
    }
  EXPECT_TRUE(Creature(lines.back(), "computer")["weapon"].is_null());
}

TEST_F(AiScenario, AnArmedComputerCreatureApproachesAttacksAndBacksOff) {
  std::vector<json> lines = Run("ai_fight_cycle");
  ASSERT_FALSE(lines.empty());
  float start = Distance(lines.front());
  size_t firstShot = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (Creature(lines[i], "computer")["stat"]["shoot"].get<int>() > 0) {
      firstShot = i;
      break;
    }
  ASSERT_LT(firstShot, lines.size()) << "it shoots";
  EXPECT_LT(Distance(lines[firstShot]), start - 80) << "after closing in";
  EXPECT_LT(Creature(lines.back(), "player")["health"].get<float>(),
            Creature(lines.front(), "player")["health"].get<float>())
      << "and hits";
  // After an attack it keeps its distance for the cooldown: the gap opens again.
  float closest = Distance(lines[firstShot]);
  float widest = 0;
  for (size_t i = firstShot; i < lines.size(); ++i) {
    closest = std::min(closest, Distance(lines[i]));
    widest = std::max(widest, Distance(lines[i]) - closest);
  }
  EXPECT_GT(widest, 10) << "backs off between attacks";
  // And it attacks more than once.
  int attacks = 0;
  int before = 0;
  float lastRise = -10;
  for (const json& l : lines) {
    int shoot = Creature(l, "computer")["stat"]["shoot"].get<int>();
    float t = l["time"].get<float>();
    if (shoot > before) {
      if (t - lastRise > 1.5f) ++attacks;
      lastRise = t;
    }
    before = shoot;
  }
  EXPECT_GE(attacks, 2);
}

// No computer creature finds the double blade in a match (it is never dropped), so its
// fighting helper is seen here: given one, the creature closes in and cuts.
TEST_F(AiScenario, AComputerCreatureFightsWithTheDoubleBlade) {
  std::vector<json> lines = Run("ai_double_blade");
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(Creature(lines.back(), "computer")["stat"]["damage"].get<float>(), 0);
  EXPECT_LT(Creature(lines.back(), "player")["health"].get<float>(),
            Creature(lines.front(), "player")["health"].get<float>());
}

}  // namespace
