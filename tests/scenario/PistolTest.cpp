// The shipped pistol scenario: single shots at a still creature 100 units away. Every
// shot counts once into the shooter's `shoot`, and every hit takes the pistol's damage
// off the target's health.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "game/modes/ScenarioRunner.h"
#include "game/weapons/Weapon.h"

namespace {

using nlohmann::json;

using PistolScenario = sbtest::ShippedContentTest;

TEST_F(PistolScenario, EveryShotCountsOnceAndEveryHitTakesThePistolsDamage) {
  sb::Weapon* pistol = eng::Assets::LoadTemplate("weapons/RailVolver")->GetComponent<sb::Weapon>();
  ASSERT_NE(pistol, nullptr);
  ASSERT_NE(typeid(*pistol), typeid(sb::Weapon)) << "the pistol's template must hold its firing family";
  const int damage = pistol->damage();
  ASSERT_GT(damage, 0);

  std::ostringstream out, err;
  ASSERT_EQ(sb::ScenarioRunner::RunFile(SILKBRAWL_CONTENT_DIR "/scenarios/pistol.json", out, err), 0) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  std::vector<json> steps;
  while (std::getline(lines, line)) steps.push_back(json::parse(line));
  ASSERT_GE(steps.size(), 2u);

  // Step by recorded step: the shooter's count may only rise one at a time, and the
  // target's health only fall in whole hits of the pistol's damage.
  int shots = 0;
  double health = -1;
  int hits = 0;
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    const json& shooter = steps[i]["creatures"][0];
    const json& target = steps[i]["creatures"][1];
    int shoot = shooter["stat"]["shoot"].get<int>();
    EXPECT_LE(shoot - shots, 1) << "two shots counted within one line at " << steps[i]["time"];
    shots = shoot;
    double h = target["health"].get<double>();
    if (health >= 0 && h < health) {
      double lost = health - h;
      EXPECT_NEAR(lost / damage, std::round(lost / damage), 1e-3) << "lost " << lost << " at " << steps[i]["time"];
      hits += static_cast<int>(std::round(lost / damage));
    }
    health = h;
  }

  const json& summary = steps.back()["summary"]["creatures"];
  const json& shooter = summary[0];
  const json& target = summary[1];
  // Three presses of the trigger, three rounds out of the magazine, three hits.
  EXPECT_EQ(shooter["stat"]["shoot"], 3);
  EXPECT_EQ(shooter["weapon"]["ammo"].get<double>(), pistol->MAXAmmo() - 3);
  EXPECT_EQ(hits, 3);
  EXPECT_DOUBLE_EQ(target["damageTaken"].get<double>(), 3.0 * damage);
  EXPECT_DOUBLE_EQ(shooter["stat"]["damage"].get<double>(), 3.0 * damage);
  EXPECT_DOUBLE_EQ(shooter["damageTaken"].get<double>(), 0.0);
  EXPECT_FALSE(target["dead"].get<bool>());
}

}  // namespace
