// The daily-mission screen: its rows follow today's missions, a collected one leaves, and
// once all four are taken a sponsor break deals four new ones for the same day.
#include "progression/ProgressionFixture.h"

#include "game/screens/DailyMissionUI.h"
#include "game/screens/SponsorUI.h"

namespace progression_test {
namespace {

TEST_F(ProgressionTest, WhenAllFourAreTakenASponsorBreakDealsFourNewOnesForTheSameDay) {
  StartGame();
  auto* sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
  auto* screen = scene->CreateObject("Missions")->AddComponent<sb::DailyMissionUI>();
  Frames(1);
  screen->SShow();
  screen->ClickWatchVideo();
  EXPECT_FALSE(sponsor->IsShow) << "no break while missions are open";
  for (int i = 0; i < 4; ++i) {
    sb::DailyMission& m = *Missions().todayMissions[static_cast<size_t>(i)];
    m.SetMissionProgress(m.GetAmount());
    screen->ClickCollect(i);
    screen->ClickCollect(i);
    EXPECT_TRUE(screen->rows[static_cast<size_t>(i)].hidden) << "a taken mission's row goes";
  }
  EXPECT_TRUE(screen->allTaken);
  const int64_t coins = Save().Coin();
  screen->ClickWatchVideo();
  ASSERT_TRUE(sponsor->IsShow);
  ASSERT_TRUE(RunUntil([&] { return !sponsor->IsShow; }, sponsor->duration + 1));
  Frames(1);
  EXPECT_FALSE(screen->allTaken);
  for (auto& m : Missions().todayMissions) {
    EXPECT_FALSE(m->IsTook());
    EXPECT_EQ(m->Progress(), 0);
  }
  EXPECT_EQ(sb::SaveValues::GetDay(Store(), sb::SaveKeys::MissionDay), 2026y / 12 / 3) << "the same day";
  EXPECT_EQ(Save().Coin(), coins) << "the break pays in missions, not coins";
}

}  // namespace
}  // namespace progression_test
