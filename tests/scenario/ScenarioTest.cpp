// The scenario runner: files that cannot be played are refused with the field at fault,
// and a played file prints one line per recorded step with every recorded field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "support/ShippedContent.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "game/modes/ScenarioFile.h"
#include "game/modes/ScenarioRunner.h"

namespace {

using nlohmann::json;

using ScenarioTest = sbtest::ShippedContentTest;

// Feeds scenario JSON to the parser and the runner and checks both the refusals and the played
// output. ParseScenario turns text into a ScenarioFile or fills a ScenarioFault;
// ScenarioRunner::Run plays the parsed file and writes one JSON object per line, the summary last,
// while complaints go to a stream of their own. The tests that play a file therefore split the
// output into lines and read the last one apart from the others. kFloor is a bare member without
// outer braces, so it needs WithFloor around it to become a document.
constexpr const char* kFloor = R"("stage": {"grounds": [{"points": [[-200, 0], [200, 0], [200, -20], [-200, -20]]}]})";

// Takes further members without outer braces: "seconds": 1 becomes {"stage": {...}, "seconds": 1}.
// The comma goes in only when there is something to follow it, since JSON allows no trailing
// comma. The members must not hold a "stage" of their own, or the key would appear twice.
std::string WithFloor(const std::string& rest) { return std::string("{") + kFloor + (rest.empty() ? "" : ", " + rest) + "}"; }

// A fault's field is a path from the root with list indexes counted from 0, so the second
// creature's id is /creatures/1/id. The field is empty when the document as a whole is at fault: a
// root that is no object, or text that breaks off.
TEST_F(ScenarioTest, FaultsNameTheFieldAtFault) {
  struct Case {
    std::string text;
    std::string field;
  };
  // Only one field is compared per row, so a new row should hold a single fault. Where two entries
  // clash, the later one is blamed: times 2 and then 1 give /timeline/1/at, not /timeline/0/at.
  const Case cases[] = {
      {"[1, 2]", ""},
      {"{\"seconds\": 5,", ""},
      {R"({"seconds": "ten"})", "/seconds"},
      {R"({"seconds": 0})", "/seconds"},
      {R"({"recordEvery": 0})", "/recordEvery"},
      {R"({"stage": {"grounds": [{"points": [[0, 0], [1, 0]]}]}})", "/stage/grounds/0/points"},
      {R"({"stage": {"grounds": [{"points": [[0, 0], [1, 0], [1, 1]], "layer": "Lava"}]}})", "/stage/grounds/0/layer"},
      {R"({"stage": {"map": "maps/NoSuchMap"}})", "/stage/map"},
      {R"({"stage": {"floor": []}})", "/stage/floor"},
      {WithFloor(R"("creatures": [{"skin": "purple"}])"), "/creatures/0/skin"},
      {WithFloor(R"("creatures": [{"template": "creature/Nobody"}])"), "/creatures/0/template"},
      {WithFloor(R"("creatures": [{"position": [1]}])"), "/creatures/0/position"},
      {WithFloor(R"("creatures": [{"level": 0}])"), "/creatures/0/level"},
      {WithFloor(R"("creatures": [{"id": "a"}, {"id": "a"}])"), "/creatures/1/id"},
      {WithFloor(R"("creatures": [{"timeline": [{"move": [1, 0]}]}])"), "/creatures/0/timeline/0/at"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 2}, {"at": 1}]}])"), "/creatures/0/timeline/1/at"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "jmup": true}]}])"), "/creatures/0/timeline/0/jmup"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "jump": "yes"}]}])"), "/creatures/0/timeline/0/jump"},
      // Weapons: loose ones on the stage, one in the hand, and the hand's buttons.
      {R"({"stage": {"weapons": [{"weapon": 999, "position": [0, 0]}]}})", "/stage/weapons/0/weapon"},
      {R"({"stage": {"weapons": [{"weapon": 0, "at": [0, 0]}]}})", "/stage/weapons/0/at"},
      {R"({"stage": {"weapons": [{"weapon": 0, "position": 5}]}})", "/stage/weapons/0/position"},
      {WithFloor(R"("creatures": [{"weapon": 999}])"), "/creatures/0/weapon"},
      {WithFloor(R"("creatures": [{"weapon": "pistol"}])"), "/creatures/0/weapon"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "fire": "yes"}]}])"), "/creatures/0/timeline/0/fire"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "fireFor": 0}]}])"), "/creatures/0/timeline/0/fireFor"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "fire": true, "fireFor": 1}]}])"),
       "/creatures/0/timeline/0/fireFor"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "aim": [0, 0]}]}])"), "/creatures/0/timeline/0/aim"},
      {WithFloor(R"("creatures": [{"timeline": [{"at": 1, "pickup": "no"}]}])"), "/creatures/0/timeline/0/pickup"},
      // A map's spawn point needs the map, and one it has.
      {WithFloor(R"("creatures": [{"spawnPoint": 0}])"), "/creatures/0/spawnPoint"},
      {R"({"stage": {"map": "maps/Meadow"}, "creatures": [{"spawnPoint": 9}]})", "/creatures/0/spawnPoint"},
      // Pieces: a template that loads, placed before it is taken away.
      {R"({"stage": {"pieces": [{"template": "arena/devices/NoSuchDevice"}]}})", "/stage/pieces/0/template"},
      {R"({"stage": {"pieces": [{"template": "arena/devices/JumpPad", "at": 2, "removeAt": 1}]}})",
       "/stage/pieces/0/removeAt"},
      {R"({"stage": {"pieces": [{"id": "a", "template": "arena/devices/JumpPad"},
                                 {"id": "a", "template": "arena/devices/Crate"}]}})", "/stage/pieces/1/id"},
      {R"({"stage": {"map": "maps/Meadow"}, "creatures": [{"enemySpawnPoint": 9}]})", "/creatures/0/enemySpawnPoint"},
      {R"({"stage": {"map": "maps/Meadow"}, "creatures": [{"spawnPoint": 0, "enemySpawnPoint": 0}]})",
       "/creatures/0/enemySpawnPoint"},
      // The drops come from a map's dropper.
      {R"({"stage": {"drops": true}})", "/stage/drops"},
  };
  for (const Case& c : cases) {
    sb::ScenarioFile f;
    sb::ScenarioFault fault;
    EXPECT_FALSE(sb::ParseScenario(c.text, "bad.json", f, fault)) << c.text;
    EXPECT_EQ(fault.field, c.field) << c.text << " -> " << fault.Message();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the name handed to ParseScenario.
    EXPECT_EQ(fault.Message().rfind("bad.json: ", 0), 0u) << fault.Message();
  }
}

// Each directory entry is loaded, whatever its name or extension, so anything put in that folder
// that is not a readable scenario fails here.
TEST_F(ScenarioTest, EveryShippedScenarioReads) {
  int seen = 0;
  for (auto& e : std::filesystem::directory_iterator(SILKBRAWL_CONTENT_DIR "/scenarios")) {
    sb::ScenarioFile f;
    sb::ScenarioFault fault;
    EXPECT_TRUE(sb::LoadScenarioFile(e.path().string(), f, fault)) << fault.Message();
    seen++;
  }
  // An empty folder would pass the loop without a single check.
  EXPECT_GT(seen, 0);
}

TEST_F(ScenarioTest, RunPrintsOneLinePerRecordedStepAndASummary) {
  sb::ScenarioFile f;
  sb::ScenarioFault fault;
  // 1 s is 50 steps; every 4th is recorded, and the last one always.
  std::string text = WithFloor(R"("seconds": 1, "recordEvery": 4,
      "creatures": [{"id": "walker", "position": [0, 15], "timeline": [{"at": 0, "move": [1, 0]}]},
                    {"id": "still", "skin": "red", "position": [-100, 15]}])");
  ASSERT_TRUE(sb::ParseScenario(text, "tiny.json", f, fault)) << fault.Message();
  std::ostringstream out, err;
  ASSERT_EQ(sb::ScenarioRunner::Run(f, "tiny.json", out, err), 0);
  EXPECT_EQ(err.str(), "");

  std::istringstream lines(out.str());
  std::string line;
  std::vector<json> steps;
  while (std::getline(lines, line)) steps.push_back(json::parse(line));
  // Steps 4, 8 and so on up to 48 make 12 lines, and step 50, no multiple of 4, adds the 13th as
  // the last step; the summary is the one more. Index 12 is therefore step 50.
  ASSERT_EQ(steps.size(), 13u + 1u);
  EXPECT_EQ(steps[0]["step"], 4);
  EXPECT_EQ(steps[12]["step"], 50);
  // Stops one short of the end because the summary keeps its creatures under its own key and has
  // none of the per-step fields at the top.
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    ASSERT_EQ(steps[i]["creatures"].size(), 2u);
    for (const json& c : steps[i]["creatures"])
      for (const char* key : {"id", "position", "velocity", "grounded", "heightFromGround", "currentRotationOffset", "health", "dead",
                              "webConnected", "stat"})
        EXPECT_TRUE(c.contains(key)) << key << " in " << c.dump();
  }
  const json& summary = steps.back()["summary"];
  EXPECT_EQ(summary["steps"], 50);
  EXPECT_EQ(summary["lines"], 13);
  // The held direction carries the walker to the right; the other one stays put.
  const json& walker = summary["creatures"][0];
  const json& still = summary["creatures"][1];
  EXPECT_GT(walker["position"][0].get<double>(), 5.0);
  // The 2 units leave room for a little sideways drift while it drops and settles; the walker has
  // to cover more than that.
  EXPECT_NEAR(still["position"][0].get<double>(), -100.0, 2.0);
}

TEST_F(ScenarioTest, WeaponsAreHeldRecordedThrownAndTaken) {
  sb::ScenarioFile f;
  sb::ScenarioFault fault;
  // The thrower starts with the pistol and throws it at 0.6 s; the taker stands beside a
  // loose shotgun (id 3) and takes it by itself once its hand has waited half a second.
  std::string text = R"({"seconds": 1.2, "recordEvery": 5,
      "stage": {"grounds": [{"points": [[-200, 0], [200, 0], [200, -20], [-200, -20]]}],
                "weapons": [{"weapon": 3, "position": [-80, 6]}]},
      "creatures": [{"id": "thrower", "position": [0, 15], "weapon": 0,
                     "timeline": [{"at": 0.2, "aim": [1, 1]}, {"at": 0.6, "pickup": true}, {"at": 0.7, "pickup": false}]},
                    {"id": "taker", "position": [-80, 15]}]})";
  ASSERT_TRUE(sb::ParseScenario(text, "weapons.json", f, fault)) << fault.Message();
  std::ostringstream out, err;
  ASSERT_EQ(sb::ScenarioRunner::Run(f, "weapons.json", out, err), 0);
  EXPECT_EQ(err.str(), "");

  std::istringstream lines(out.str());
  std::string line;
  std::vector<json> steps;
  while (std::getline(lines, line)) steps.push_back(json::parse(line));
  // 1.2 s is 60 steps, and every 5th makes 12 lines, 0.1 s apart. The last step is itself a
  // multiple of 5, so it adds no extra line, unlike in the test above.
  ASSERT_EQ(steps.size(), 12u + 1u);
  // Finds a creature's record on the first line at or after time t, and on the last recorded line
  // if t lies past the end. The small slack accepts a time stored a hair under its round value.
  // The summary has no "time", and reading a missing key from const json is undefined, hence the
  // contains check. The result refers into steps, which must not change while it is in use.
  auto at = [&](double t, int creature) -> const json& {
    for (const json& s : steps)
      if (s.contains("time") && s["time"].get<double>() >= t - 1e-6) return s["creatures"][creature];
    return steps[steps.size() - 2]["creatures"][creature];
  };
  // 0.5 s lies after the aim at 0.2 s and before the throw at 0.6 s. Nothing in the timeline
  // fires, so no round is gone.
  const json& held = at(0.5, 0)["weapon"];
  ASSERT_TRUE(held.is_object()) << at(0.5, 0).dump();
  EXPECT_EQ(held["id"], 0);
  EXPECT_EQ(held["name"], "Rail Volver");
  EXPECT_EQ(held["ammo"], 12);
  // By 0.8 s the pickup button has been pressed at 0.6 s and let go at 0.7 s, so one press must
  // have led to one throw.
  EXPECT_TRUE(at(0.8, 0)["weapon"].is_null());
  EXPECT_EQ(at(0.8, 0)["stat"]["throwWeapon"], 1);
  EXPECT_EQ(at(0.8, 0)["stat"]["pickupWeapon"], 1);

  // 0.4 s is still inside the half second's wait, so an empty hand here shows that the shotgun is
  // not taken too early. 1.2 s is the last recorded line.
  EXPECT_TRUE(at(0.4, 1)["weapon"].is_null());
  EXPECT_EQ(at(1.2, 1)["weapon"]["id"], 3);
  EXPECT_EQ(at(1.2, 1)["stat"]["pickupWeapon"], 1);

  const json& summary = steps.back()["summary"];
  // Neither the drop onto the floor nor the thrown pistol may cost anyone health.
  for (const json& c : summary["creatures"]) EXPECT_EQ(c["damageTaken"], 0) << c.dump();
  EXPECT_EQ(summary["creatures"][1]["weapon"]["id"], 3);
}

TEST_F(ScenarioTest, ABadFileStopsBeforeAnyLine) {
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("silkbrawl-bad-scenario-" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before RunFile opens it.
  std::ofstream(p) << WithFloor(R"("creatures": [{"position": [0, 10], "timeline": [{"at": 0.5, "shout": true}]}])");
  std::ostringstream out, err;
  EXPECT_EQ(sb::ScenarioRunner::RunFile(p.string(), out, err), 1);
  // The unknown field sits at 0.5 s, yet no line of the steps before it may appear: the whole file
  // is checked before the first step is played.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "silkbrawl: " + p.string() + ": /creatures/0/timeline/0/shout: unknown field\n");
  std::filesystem::remove(p);
}

}  // namespace
