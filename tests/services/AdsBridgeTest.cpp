// The sponsor break's show contract: one answer per shown video, given from the frame
// loop; a request while one is in flight refused without touching it; a reward just
// after the hide still counts; switched off, nothing is shown or paid; the analytics hear
// of the videos, never of an ad impression.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"
#include "game/screens/SponsorUI.h"
#include "game/services/AdsBridge.h"
#include "game/services/HalvaneBridge.h"
#include "storage/TempDir.h"
#include "support/TestScene.h"

namespace {

// Runs the ads bridge over a store in a temporary folder and counts the answers it gives. A test
// calls WithNetwork first, asks through Ask, plays the network's part by calling OnRewardReceived
// and OnAdHidden itself, and then lets frames pass before it reads the counters.
class Ads : public sbtest::SceneTest {
 protected:
  TempDir dir;
  eng::Storage store;
  sb::AdsBridge* ads = nullptr;
  int shows = 0;
  int completed = 0, failed = 0, secondCompleted = 0, secondFailed = 0;

  void SetUp() override {
    SceneTest::SetUp();
    store.Open(dir.path());
    sb::UserData::Install(*scene, store);
  }
  void TearDown() override {
    // The scene goes before the store is closed, because its UserData was installed with a
    // reference to that store.
    SceneTest::TearDown();
    store.Close();
  }
  // The bridge over a stand-in network that shows whatever it is asked to.
  void WithNetwork() {
    scene->CreateObject("Bridge")->AddComponent<sb::HalvaneBridge>();
    Frames(1);
    ads = &sb::AdsBridge::Of(*scene);
    // Returning true tells the bridge that the video is on screen. Nothing more happens by itself,
    // so each test decides when, and whether, the reward and the hide are reported.
    ads->SetPresenter([this] {
      ++shows;
      return true;
    });
  }
  // The result says only whether the request was accepted; how the video ended arrives later
  // through completed or failed.
  bool Ask() {
    return ads->ShowRewardedAd([this] { ++completed; }, [this] { ++failed; });
  }
  // Gives the event names in the order they were logged, or an empty list when there is no file.
  // Only lines ended by a line break are counted.
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    auto text = eng::ReadFile(dir.path() / sb::HalvaneBridge::kEventsFile);
    if (!text) return out;
    for (size_t start = 0, nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = text->substr(start, nl - start);
      // The marker is 9 characters long, so the name runs from at + 9 to the next quote. This
      // suits names without escaped quotes, such as the bridge's own.
      auto at = line.find("\"event\":\"");
      out.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    return out;
  }
};

TEST_F(Ads, AWatchedVideoAnswersCompletedOnceAndAClosedOneFailedOnceFromTheFrameLoop) {
  WithNetwork();
  ASSERT_TRUE(Ask());
  ads->OnRewardReceived();
  ads->OnAdHidden();
  EXPECT_EQ(completed, 0) << "the network's reports only set flags";
  Frames(1);
  EXPECT_EQ(completed, 1);
  // Many more frames, to show that the answer is given once and not again on each frame while the
  // flags are looked at.
  Frames(60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);

  ASSERT_TRUE(Ask());
  // Hidden without a reward. The failure is not given at once, since a late reward may still come,
  // so the frames here have to outlast that wait.
  ads->OnAdHidden();
  Frames(60);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ads->IsShowing());
  EXPECT_EQ(Events(), (std::vector<std::string>{sb::AdsBridge::kEventShown, sb::AdsBridge::kEventCompleted,
                                                sb::AdsBridge::kEventShown, sb::AdsBridge::kEventClosed}));
}

TEST_F(Ads, ARequestWhileAVideoIsInFlightIsRefusedAndTheFirstCallerIsTheOneAnswered) {
  WithNetwork();
  ASSERT_TRUE(Ask());
  // Refused by the return value alone: shows stays at 1 and neither of these callbacks is kept, so
  // the first caller's are not replaced.
  EXPECT_FALSE(ads->ShowRewardedAd([this] { ++secondCompleted; }, [this] { ++secondFailed; }));
  EXPECT_FALSE(ads->IsRewardedAvailable());
  EXPECT_EQ(shows, 1);
  ads->OnRewardReceived();
  ads->OnAdHidden();
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(secondCompleted + secondFailed, 0) << "the refused caller is never called";
  EXPECT_TRUE(ads->IsRewardedAvailable());
}

TEST_F(Ads, ARewardJustAfterTheHideStillCountsAndOneTooLateDoesNot) {
  WithNetwork();
  ASSERT_TRUE(Ask());
  ads->OnAdHidden();
  Frames(10);
  EXPECT_EQ(completed + failed, 0) << "a moment is left for the reward";
  ads->OnRewardReceived();
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);

  ASSERT_TRUE(Ask());
  ads->OnAdHidden();
  // Goes 0.1 seconds past the time allowed for a late reward, so the video is already answered as
  // failed when the reward below arrives.
  RealSeconds(sb::AdsBridge::kLateRewardSeconds + 0.1);
  EXPECT_EQ(failed, 1);
  ads->OnRewardReceived();  // belongs to no video now
  Frames(2);
  EXPECT_EQ(completed, 1);
  // Had the stale reward left its flag set, this video would be answered as completed as soon as
  // it was hidden.
  ASSERT_TRUE(Ask());
  ads->OnAdHidden();
  RealSeconds(1);
  EXPECT_EQ(failed, 2) << "the stale reward did not pay the next video";
}

TEST_F(Ads, SwitchedOffBySettingOrRemoteConfigNoVideoIsAvailableAndNothingIsPaid) {
  for (int way = 0; way < 2; ++way) {
    if (way == 0) {
      store.SetInt(sb::SaveKeys::SponsorBreaks, 0);
    } else {
      // The setting is switched on again so that in this round only the remote configuration can
      // be what stops the video.
      store.SetInt(sb::SaveKeys::SponsorBreaks, 1);
      std::ofstream(dir.path() / sb::HalvaneBridge::kRemoteConfigFile) << "{\"sponsor_breaks\": \"off\"}";
    }
    // Each round needs a new scene, as the bridges live in it and the second one must start with
    // the file just written. UserData belongs to the scene too and has to be installed again
    // before WithNetwork.
    scene = std::make_unique<eng::Scene>("Test");
    eng::Scene::SetCurrent(scene.get());
    sb::UserData::Install(*scene, store);
    WithNetwork();
    EXPECT_FALSE(ads->IsRewardedAvailable()) << way;
    EXPECT_FALSE(Ask()) << way;
    Frames(60);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(completed + failed, 0);
  }
  EXPECT_FALSE(ads->ShowRewardedInterstitial([this] { ++completed; }, [this] { ++failed; }));
}

TEST_F(Ads, TheSponsorScreenIsTheNetworkAndPaysOnlyWhenWatchedToTheEnd) {
  scene->CreateObject("Bridge")->AddComponent<sb::HalvaneBridge>();
  // No presenter is set here, so the sponsor screen itself has to take the request and report how
  // it ended.
  auto* sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
  Frames(1);
  ads = &sb::AdsBridge::Of(*scene);
  ASSERT_TRUE(Ask());
  EXPECT_TRUE(sponsor->IsShow);
  RealSeconds(1);
  // Closed before its duration is over, so no reward is due; the second that follows covers the
  // wait for a late one.
  sponsor->ClickClose();
  RealSeconds(1);
  EXPECT_EQ(failed, 1);
  ASSERT_TRUE(Ask());
  RealSeconds(sponsor->duration + 0.2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(sponsor->IsShow);
  // The analytics hold the videos and no ad impression or ad network.
  for (const std::string& e : Events()) {
    EXPECT_EQ(e.find("ad_impression"), std::string::npos);
    // rfind from position 0 can match only at the start, so this is a test for the prefix.
    EXPECT_EQ(e.rfind("sponsor_video_", 0), 0u) << e;
  }
}

}  // namespace
