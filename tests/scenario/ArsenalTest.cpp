// The shipped arsenal scenario, the balance sheet in the README: every weapon of the
// catalogue, in some creature's hand, hurts the still target set before it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "game/modes/ScenarioRunner.h"
#include "game/weapons/Weapon.h"

namespace {

using nlohmann::json;

using ArsenalScenario = sbtest::ShippedContentTest;

TEST_F(ArsenalScenario, EveryWeaponOfTheCatalogueDealsDamage) {
  std::ostringstream out, err;
  ASSERT_EQ(sb::ScenarioRunner::RunFile(SILKBRAWL_CONTENT_DIR "/scenarios/arsenal.json", out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  const json summary = json::parse(last).at("summary");

  // Each target carries its weapon's name in its id.
  std::map<std::string, double> taken;   // target id -> damage taken
  for (const json& c : summary.at("creatures")) {
    std::string id = c.at("id");
    if (id.rfind("target_", 0) == 0) taken[id.substr(7)] = c.at("damageTaken").get<double>();
  }
  for (eng::Object* o : eng::Assets::LoadTemplates("Weapon")) {
    sb::Weapon* w = o->GetComponent<sb::Weapon>();
    ASSERT_NE(w, nullptr);
    std::string name = o->name;
    ASSERT_TRUE(taken.count(name)) << name << " has no row in the arsenal";
    EXPECT_GT(taken[name], 0) << name << " dealt nothing to its target";
  }
}

}  // namespace
