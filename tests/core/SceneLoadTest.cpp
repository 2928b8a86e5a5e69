// Loading scenes by name: an asynchronous load does a scene's preparation one step a
// frame, and its progress tells how much is done; the scene is built only after all of
// it, and the bar ends full only once it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace {

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override { eng::SceneManager::Reset(); }
  void TearDown() override { eng::SceneManager::Reset(); }
};

TEST_F(SceneLoad, PreparationStepsRunOneAFrameAndTheProgressCountsThem) {
  std::vector<std::string> done;
  eng::SceneManager::RegisterScene("First", [&](eng::Scene&) { done.push_back("built First"); });
  eng::SceneManager::RegisterScene(
      "Next", [&](eng::Scene&) { done.push_back("built Next"); },
      [&] {
        std::vector<eng::SceneManager::Step> steps;
        for (int i = 0; i < 3; ++i) steps.push_back([&done, i] { done.push_back("step " + std::to_string(i)); });
        return steps;
      });
  eng::SceneManager::LoadScene("First");
  eng::SceneManager::Frame(1.0 / 60);
  ASSERT_EQ(eng::SceneManager::Active().name(), "First");

  auto load = eng::SceneManager::LoadSceneAsync("Next");
  std::vector<float> progress;
  for (int frame = 0; frame < 10 && !load->isDone; ++frame) {
    eng::SceneManager::Frame(1.0 / 60);
    progress.push_back(load->progress);
  }
  EXPECT_EQ(done, (std::vector<std::string>{"built First", "step 0", "step 1", "step 2", "built Next"}));
  // Three steps and the build: a quarter each, full only when the scene stands.
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(eng::SceneManager::Active().name(), "Next");

  // A scene without preparation still takes a few frames.
  eng::SceneManager::RegisterScene("Plain", [&](eng::Scene&) { done.push_back("built Plain"); });
  auto plain = eng::SceneManager::LoadSceneAsync("Plain");
  int frames = 0;
  while (!plain->isDone && frames < 20) {
    eng::SceneManager::Frame(1.0 / 60);
    ++frames;
  }
  EXPECT_GT(frames, 1);
  EXPECT_EQ(done.back(), "built Plain");
}

}  // namespace
