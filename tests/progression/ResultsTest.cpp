// The results screen: the match's challenges counted up row by row into the balance, the
// x5 sponsor break paid once, and leaving before the count-up has ended.
#include "progression/ProgressionFixture.h"

#include "engine/core/Time.h"
#include "game/screens/EndgameUI.h"
#include "game/screens/SponsorUI.h"
#include "game/services/AdsBridge.h"

namespace progression_test {
namespace {

class Results : public ProgressionTest {
 protected:
  sb::EndgameUI* results = nullptr;
  sb::SponsorUI* sponsor = nullptr;
  sb::Achievement* earnCoin = nullptr;

  void SetUp() override {
    ProgressionTest::SetUp();
    // Challenges paying 10 and 20 (shown x3) in slots 0 and 1, and an achievement that
    // counts the coins they earn.
    data.inGameMissionPool[0] = Entry(sb::MissionType::Victory, 1, 10);
    data.inGameMissionPool[1] = Entry(sb::MissionType::Kill, 2, 20);
    data.achievementPool.push_back(Entry(sb::MissionType::EarnCoin, 1000, 1));
    StartGame();
    Missions().RandomInGameMission();
    earnCoin = Missions().achievements.back().get();
    sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
    results = scene->CreateObject("Results")->AddComponent<sb::EndgameUI>();
    Frames(1);
  }
  // Seconds of real time until the bottom buttons come in.
  double UntilButtons() {
    const float from = eng::Time::realtimeSinceStartup();
    EXPECT_TRUE(RunUntil([&] { return results->ButtonsShown(); }, 10));
    return eng::Time::realtimeSinceStartup() - from;
  }
};

TEST_F(Results, ALostMatchWithNothingReachedPaysNothingAndShowsTheButtonsAfterHalfASecond) {
  results->SShow(false);
  for (const auto& row : results->ingameChallengerItemUis) {
    EXPECT_FLOAT_EQ(row.alpha, 0.5f);
    EXPECT_EQ(row.coinText, "+0");
  }
  EXPECT_NEAR(UntilButtons(), 0.5, 0.05);
  EXPECT_FALSE(results->WatchVideoShown());
  EXPECT_EQ(Save().Coin(), 0);
}

TEST_F(Results, AWonMatchCountsEachRowUpCreditsItAndPaysTheBreakOnce) {
  Missions().SetMissionProgress(sb::MissionType::Victory, 1);
  Missions().AddMissionProgress(sb::MissionType::Kill, 2);
  results->SShow(true);
  const auto& rows = results->ingameChallengerItemUis;
  EXPECT_FLOAT_EQ(rows[0].alpha, 1);
  EXPECT_FLOAT_EQ(rows[2].alpha, 0.5f);
  EXPECT_EQ(earnCoin->Progress(), 90) << "the coins the challenges earn count at once";
  Frames(12);  // about half of the first row's count
  EXPECT_NE(rows[0].coinText, "+0");
  EXPECT_NE(rows[0].coinText, "+30");
  EXPECT_EQ(Save().Coin(), 0) << "a row pays when its count ends";
  ASSERT_TRUE(RunUntil([&] { return results->WatchVideoShown(); }, 5));
  EXPECT_EQ(rows[0].coinText, "+30");
  EXPECT_EQ(rows[1].coinText, "+60");
  EXPECT_EQ(Save().Coin(), 90);
  EXPECT_FALSE(results->ButtonsShown());
  EXPECT_NEAR(UntilButtons(), 2, 0.05) << "the buttons come two seconds after the offer";

  results->ClickWatchVideo();
  results->ClickWatchVideo();  // a second press while it runs shows nothing more
  ASSERT_TRUE(RunUntil([&] { return results->WatchVideoPaid(); }, sponsor->duration + 1));
  EXPECT_EQ(Save().Coin(), 90 + 450);
  EXPECT_FALSE(results->WatchVideoShown()) << "the offer is gone once watched";
  RealSeconds(1);
  results->ClickWatchVideo();
  RealSeconds(sponsor->duration + 1);
  EXPECT_EQ(Save().Coin(), 540) << "the x5 pays once";
}

TEST_F(Results, LeavingDuringTheCountUpCreditsWhatIsLeft) {
  Missions().SetMissionProgress(sb::MissionType::Victory, 1);
  Missions().AddMissionProgress(sb::MissionType::Kill, 5);
  results->SShow(true);
  Frames(30);  // the first row is paid, the second is counting
  EXPECT_EQ(Save().Coin(), 30);
  ASSERT_TRUE(results->CountingUp());
  results->ClickHome();
  EXPECT_FALSE(results->IsShow);
  EXPECT_FALSE(results->CountingUp());
  EXPECT_EQ(Save().Coin(), 90) << "every coin counted into the missions is paid";
  RealSeconds(3);
  EXPECT_EQ(Save().Coin(), 90) << "and only once";

  // The game closed during the next match's count-up credits it too.
  results->SShow(true);
  Frames(5);
  scene.reset();
  EXPECT_EQ(sb::SaveValues::GetInt64(store, sb::SaveKeys::Coin), 180);
}

}  // namespace
}  // namespace progression_test
