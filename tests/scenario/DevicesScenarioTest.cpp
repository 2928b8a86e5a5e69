// The shipped devices scenario, read from its lines as anyone running it would: a
// creature resting on a pad is launched every half second, one walks through the portal
// and one past its OUT gate untouched, a beam that ends on a slab leaves the creature
// under it whole, rising acid takes a crate and leaves an iron one, and gravity comes
// back once the zero-gravity piece is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/modes/ScenarioRunner.h"
#include "support/ShippedContent.h"

namespace {

using nlohmann::json;

using DevicesScenario = sbtest::ShippedContentTest;

// The entry of `list` whose "id" is `id` or ends in "/" + `id`.
const json* Find(const json& list, const std::string& id) {
  for (const json& e : list) {
    std::string name = e["id"].get<std::string>();
    if (name == id || (name.size() > id.size() && name.compare(name.size() - id.size() - 1, std::string::npos, "/" + id) == 0))
      return &e;
  }
  return nullptr;
}

TEST_F(DevicesScenario, EveryDeviceDoesWhatItShould) {
  std::ostringstream out, err;
  ASSERT_EQ(sb::ScenarioRunner::RunFile(SILKBRAWL_CONTENT_DIR "/scenarios/devices.json", out, err), 0) << err.str();
  std::istringstream text(out.str());
  std::string line;
  std::vector<json> steps;
  while (std::getline(text, line)) steps.push_back(json::parse(line));
  ASSERT_GT(steps.size(), 20u);
  steps.pop_back();  // the summary

  std::vector<double> launches;
  double lastReady = 0, restLow = 1e9, restHigh = -1e9;
  bool walkerJumped = false, travellerOut = false, crateGone = false, crateWentDissolving = false;
  double walkerX = 1e9, shelteredHealth = -1;
  std::map<std::string, int> gravity;  // "before", "during", "after"
  for (const json& s : steps) {
    const double t = s["time"].get<double>();
    const json* pad = Find(s["devices"], "GentlePad");
    ASSERT_NE(pad, nullptr);
    if ((*pad)["readyAt"].get<double>() != lastReady) launches.push_back((*pad)["readyAt"].get<double>() - 0.5);
    lastReady = (*pad)["readyAt"].get<double>();
    const json& rester = *Find(s["creatures"], "rester");
    if (t > 1) {
      restLow = std::min(restLow, rester["position"][1].get<double>());
      restHigh = std::max(restHigh, rester["position"][1].get<double>());
    }

    const json& traveller = *Find(s["creatures"], "traveller");
    if (std::fabs(traveller["position"][0].get<double>()) < 20) travellerOut = true;
    const json& walker = *Find(s["creatures"], "walker");
    const double x = walker["position"][0].get<double>();
    if (walkerX < 1e9 && std::fabs(x - walkerX) > 30) walkerJumped = true;
    walkerX = x;

    const json& sheltered = *Find(s["creatures"], "sheltered");
    if (shelteredHealth < 0) shelteredHealth = sheltered["health"].get<double>();
    EXPECT_EQ(sheltered["health"].get<double>(), shelteredHealth) << "at " << t;
    EXPECT_NEAR((*Find(s["devices"], "Turret"))["beamEnd"][1].get<double>(), 95, 0.5) << "the slab's top";

    const json* crate = Find(s["devices"], "Crate");
    crateWentDissolving = crateWentDissolving || ((*crate)["present"].get<bool>() && (*crate)["dissolving"].get<bool>());
    crateGone = crateGone || !(*crate)["present"].get<bool>();
    EXPECT_TRUE((*Find(s["devices"], "IronCrate"))["present"].get<bool>()) << "at " << t;

    const double g = s["world"]["gravity"][1].get<double>();
    const char* when = t <= 8 ? "before" : t <= 9 ? "during" : "after";
    if ((g == 0) == (std::string(when) == "during")) gravity[when]++;
    else ADD_FAILURE() << "gravity " << g << " at " << t;
  }
  ASSERT_GE(launches.size(), 15u);
  for (size_t i = 1; i < launches.size(); ++i) EXPECT_NEAR(launches[i] - launches[i - 1], 0.5, 0.021) << i;
  EXPECT_LT(restHigh - restLow, 5) << "it rests on the pad all along";
  EXPECT_TRUE(travellerOut);
  EXPECT_LT(walkerX, -40) << "the walker went on through the OUT gate";
  EXPECT_FALSE(walkerJumped);
  EXPECT_TRUE(crateWentDissolving);
  EXPECT_TRUE(crateGone);
  EXPECT_GT(gravity["before"], 0);
  EXPECT_GT(gravity["during"], 0);
  EXPECT_GT(gravity["after"], 0);
}

}  // namespace
