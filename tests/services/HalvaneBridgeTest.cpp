// The bridge keeps its events, configuration and consent in the data directory; nothing
// it reads may make it fail towards the game.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/UserData.h"
#include "game/services/HalvaneBridge.h"
#include "storage/TempDir.h"
#include "support/Bounded.h"
#include "support/TestScene.h"

namespace {

// Gives each test a data folder of its own and a scene whose UserData uses the store in it. Files
// are put in place with Write before Make, so that they are there when the bridge starts.
class Bridge : public sbtest::SceneTest {
 protected:
  TempDir dir;
  eng::Storage store;

  void SetUp() override {
    SceneTest::SetUp();
    store.Open(dir.path());
    sb::UserData::Install(*scene, store);
  }
  void TearDown() override {
    SceneTest::TearDown();
    store.Close();
  }
  void Write(const char* name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
  // The frame lets the bridge start before the test uses it. A bridge still alive in the scene
  // would make the new one remove itself, so tests that call this repeatedly destroy the old one
  // first.
  sb::HalvaneBridge* Make() {
    auto* b = scene->CreateObject("Bridge")->AddComponent<sb::HalvaneBridge>();
    Frames(1);
    return b;
  }
};

TEST_F(Bridge, EachEventIsOneJsonLineAppendedToTheEventsFile) {
  // A line from an earlier run shows that the file is added to and not started afresh.
  Write(sb::HalvaneBridge::kEventsFile, "{\"event\":\"earlier run\"}\n");
  auto* b = Make();
  b->LogEvent("play_000");
  // The quotes and the line break must be escaped in the JSON. A raw line break would split the
  // event over two lines, and parsing either half would throw.
  b->LogEvent("name with \"quotes\"\nand a line break");
  auto text = eng::ReadFile(b->EventsPath());
  ASSERT_TRUE(text);
  std::vector<std::string> events;
  size_t start = 0;
  for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1)
    events.push_back(nlohmann::json::parse(text->substr(start, nl - start)).at("event"));
  // start stands just after the last line break, so this holds only if the file ends with a
  // complete line.
  EXPECT_EQ(start, text->size());
  EXPECT_EQ(events, (std::vector<std::string>{"earlier run", "play_000", "name with \"quotes\"\nand a line break"}));
}

TEST_F(Bridge, RemoteConfigurationReadsEmptyUnlessAStringIsConfigured) {
  // Apart from the one good file, each case fails at a different step: no file, no such key, a
  // number for a value, an array for the root, and JSON that breaks off. All of them must read as
  // empty and none may throw.
  struct Case {
    const char* file;  // nullptr: no file
    std::string revivalBy;
  } cases[] = {
      {nullptr, ""},
      {R"({"revival_by": "rewarded_interstitial"})", "rewarded_interstitial"},
      {R"({"other": "x"})", ""},
      {R"({"revival_by": 3})", ""},
      {R"(["revival_by"])", ""},
      {"{\"revival_by\": \"rewarded_inter", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / sb::HalvaneBridge::kRemoteConfigFile);
    if (c.file) Write(sb::HalvaneBridge::kRemoteConfigFile, c.file);
    auto* b = Make();
    EXPECT_EQ(b->GetConfig("revival_by"), c.revivalBy) << (c.file ? c.file : "(no file)");
    // Destroyed at once and not at the end of the frame, so the next case's bridge is again the
    // only one.
    scene->DestroyImmediate(b->gameObject());
  }
}

TEST_F(Bridge, ConsentIsRequiredOnlyForStatusTwo) {
  // A missing file, another status and text that is not JSON all count as consent not required, so
  // a damaged file cannot hold the game up.
  struct Case {
    const char* file;
    bool required;
  } cases[] = {{nullptr, false}, {R"({"status": 2})", true}, {R"({"status": 1})", false}, {"garbage", false}};
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / sb::HalvaneBridge::kConsentFile);
    if (c.file) Write(sb::HalvaneBridge::kConsentFile, c.file);
    auto* b = Make();
    EXPECT_EQ(b->isHaveGDPR, c.required) << (c.file ? c.file : "(no file)");
    scene->DestroyImmediate(b->gameObject());
  }
}

TEST_F(Bridge, AFifoOrAFolderInPlaceOfAFileIsPassedOverAtOnce) {
  for (const char* name : {sb::HalvaneBridge::kRemoteConfigFile, sb::HalvaneBridge::kConsentFile}) {
    for (bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fifo ? " as a FIFO" : " as a folder"));
      // The round before left a folder or a FIFO under this name, and mkfifo fails if the name is
      // taken.
      std::filesystem::remove_all(dir.path() / name);
      if (fifo) ASSERT_EQ(::mkfifo((dir.path() / name).c_str(), 0600), 0);
      else std::filesystem::create_directories(dir.path() / name);
      // Nobody writes into the FIFO: a reader that opens it waits for ever.
      EXPECT_TRUE(sbtest::FinishesWithin(5, [&] {
        // The whole life of the bridge lies inside the time limit, so it does not matter whether
        // the file is read at the start or at the first GetConfig.
        auto* b = Make();
        const bool nothing = b->GetConfig("revival_by").empty() && !b->isHaveGDPR;
        scene->DestroyImmediate(b->gameObject());
        return nothing;
      }));
    }
  }
}

TEST_F(Bridge, ASecondBridgeRemovesItselfAndTheFirstKeepsWorking) {
  Write(sb::HalvaneBridge::kRemoteConfigFile, R"({"revival_by": "rewarded_interstitial"})");
  auto* first = Make();
  // A Ref turns null when its object is destroyed, so the check below can tell that the second
  // bridge is gone; a plain pointer would dangle.
  eng::Ref<eng::Object> second = scene->CreateObject("Bridge 2");
  second->AddComponent<sb::HalvaneBridge>();
  Frames(2);
  EXPECT_FALSE(second);
  // An ASSERT, because first is used on the next line and must still be the living instance.
  ASSERT_EQ(sb::HalvaneBridge::gInstance(), first);
  EXPECT_EQ(first->GetConfig("revival_by"), "rewarded_interstitial");
}

}  // namespace
