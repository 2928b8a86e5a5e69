// Daily missions, achievements and in-match challenges: their targets and rewards, the
// daily deal and its restore, the reports that reach every kind, and the claims.
#include "progression/ProgressionFixture.h"

#include <limits>
#include <set>

#include "game/progression/BattlePassManager.h"

namespace progression_test {
namespace {

using T = sb::MissionType;
// The value targets, rewards and progress saturate at; adding one more would overflow a signed
// 64-bit integer.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST_F(ProgressionTest, TargetsAndRewardsGrowWithTheLevelAndTheStepAndNeverLeaveTheRange) {
  struct Case {
    int level;
    int base;
    int64_t amount;
  };
  // 1.015^100 is about 4.43: the base times that, truncated.
  for (const Case& c : {Case{0, 10, 10}, Case{100, 10, 44}, Case{100, 1000, 4432}, Case{3000, 1000, kMax}}) {
    // The base is passed as both amount and reward, so one expected number checks both getters.
    // Base 1000 at level 3000 would be about 2.5e22, far past the 64-bit limit of about 9.2e18, so
    // it has to come back as kMax.
    sb::DailyMission m(Save(), Entry(T::Kill, c.base, c.base), c.level);
    EXPECT_EQ(m.GetAmount(), c.amount) << "level " << c.level << " base " << c.base;
    EXPECT_EQ(m.GetReward(), c.amount);
  }
  // A won-match challenge is one win at any level.
  EXPECT_EQ(sb::IngameMission(Save(), Entry(T::Victory, 5, 10), 80).GetAmount(), 1);
  EXPECT_EQ(sb::IngameMission(Save(), Entry(T::Kill, 5, 10), 0).GetAmount(), 5);

  // An achievement of base 10 and reward 100 pays at 10, 24 and 43 in all: 100, 110, 121.
  sb::Achievement a(Save(), Entry(T::Kill, 10, 100));
  const int64_t targets[] = {10, 24, 43}, pays[] = {100, 110, 121};
  for (int step = 0; step < 3; ++step) {
    EXPECT_EQ(a.GetAmount(), targets[step]) << "step " << step;
    // One short of the target must not be claimable while the exact target must be, so the bound
    // is inclusive: 9 of 10 fails, 10 of 10 pays.
    a.SetMissionProgress(targets[step] - 1);
    EXPECT_FALSE(a.CanReward());
    a.SetMissionProgress(targets[step]);
    ASSERT_TRUE(a.CanReward());
    const int64_t before = Save().Coin();
    // Taking the reward moves the achievement up one step, which is why the next pass of the loop
    // finds the next target and a payment a tenth larger.
    a.TakeReward();
    EXPECT_EQ(Save().Coin() - before, pays[step]);
    EXPECT_FALSE(a.IsTook()) << "an achievement never counts as taken";
  }
  // A stored step far up the ladder saturates the target instead of overflowing.
  Store().SetInt(sb::SaveKeys::AchievementStep(T::Kill), 400);
  // The step was changed in the store, not through the achievement, so this holds only if the
  // achievement reads its step from there instead of keeping a copy.
  EXPECT_EQ(a.GetAmount(), kMax);
  // Starting one below the maximum makes the addition of 5 overshoot it by 4.
  a.SetMissionProgress(kMax - 1);
  a.UpdateMissionProgress(5);
  EXPECT_EQ(a.Progress(), kMax) << "progress stops at the top of the range";
  EXPECT_TRUE(a.CanReward());
}

TEST_F(ProgressionTest, TheFirstStartDealsFourDistinctMissionsAndCountsTheLogin) {
  // The level has to be set before the start, because the deal fixes each mission's level at that
  // moment.
  Save().SetCurrentLevel(7);
  sb::MissionManager& m = StartGame();
  ASSERT_EQ(m.todayMissions.size(), 4u);
  std::set<T> types;
  for (auto& d : m.todayMissions) {
    types.insert(d->type);
    EXPECT_EQ(d->currentPlayingLevel, 7);
    EXPECT_FALSE(d->IsTook());
    EXPECT_EQ(d->Progress(), 0);
  }
  EXPECT_EQ(types.size(), 4u);
  // Entry 1 of the fixture's achievements is the login one; its first target is 2, so a single day
  // leaves it unfinished.
  EXPECT_EQ(m.achievements[1]->Progress(), 1) << "the login achievement gained a day";
  EXPECT_EQ(sb::SaveValues::GetDay(Store(), sb::SaveKeys::MissionDay), 2026y / 12 / 3);
  EXPECT_EQ(Store().GetInt(sb::SaveKeys::SaveLevelDailyMission), 7);
}

TEST_F(ProgressionTest, ARestartOnTheSameDayRestoresTheMissionsAndTheNextDayDealsNewOnes) {
  Save().SetCurrentLevel(4);
  StartGame();
  // A copy, so the list outlasts the scene that Restart replaces.
  const std::vector<int> dealt = Missions().TodayIndices();
  Missions().todayMissions[0]->SetMissionProgress(3);
  Missions().todayMissions[1]->SetIsTook(true);

  // The game starts again the same day, at a higher level: the same four, as they were.
  Restart();
  // Raised before the missions are loaded, so a fresh deal would show level 30 and only a true
  // restore shows 4.
  Save().SetCurrentLevel(30);
  StartGame();
  EXPECT_EQ(Missions().TodayIndices(), dealt);
  EXPECT_EQ(Missions().todayMissions[0]->Progress(), 3);
  EXPECT_TRUE(Missions().todayMissions[1]->IsTook());
  EXPECT_EQ(Missions().todayMissions[0]->currentPlayingLevel, 4) << "the level they were dealt at";

  // The clock set back keeps them too; the next day deals afresh.
  SetDay(2026y / 12 / 1);
  Missions().CheckDailyMission();
  EXPECT_EQ(Missions().TodayIndices(), dealt);
  // A new random deal may repeat the same indices, so the checks below look at the level and the
  // cleared taken flag instead of comparing lists.
  SetDay(2026y / 12 / 4);
  Missions().CheckDailyMission();
  for (auto& d : Missions().todayMissions) {
    EXPECT_EQ(d->currentPlayingLevel, 30);
    EXPECT_FALSE(d->IsTook());
  }
}

TEST_F(ProgressionTest, StoredMissionIndicesThePoolDoesNotHaveAreDealtAfresh) {
  // With the stored day equal to the clock's, the daily check goes to the stored list; otherwise a
  // new day would deal over it and no case would be tested.
  sb::SaveValues::SetDay(Store(), sb::SaveKeys::MissionDay, 2026y / 12 / 3);  // dealt today already
  struct Case {
    const char* stored;
    std::vector<int> restored;  // empty: dealt afresh
  };
  // The fixture's pool has six entries, so valid indices run from 0 to 5. The 7 in the last case
  // lies outside that range with or without a minus sign.
  const Case cases[] = {{"3-0-5-1-", {3, 0, 5, 1}},
                        {"0-1-", {0, 1, 2, 3}},  // fewer than four: the first four
                        {"0-1-2-99-", {}},       // past the end of the pool
                        {"0-1-2-x-", {0, 1, 2, 3}},  // a piece that is no number is dropped
                        {"0--7-1-2-", {}}};
  for (const Case& c : cases) {
    Store().SetString(sb::SaveKeys::SaveTodayMission, c.stored);
    StartGame();
    ASSERT_EQ(Missions().todayMissions.size(), 4u) << c.stored;
    const std::vector<int>& got = Missions().TodayIndices();
    if (!c.restored.empty()) {
      EXPECT_EQ(got, c.restored) << c.stored;
    } else {
      for (int i : got) EXPECT_TRUE(i >= 0 && i < static_cast<int>(data.dailyMissionPool.size())) << c.stored;
      // The fresh deal must also replace the bad string, or the next start would read it again.
      EXPECT_EQ(Store().GetString(sb::SaveKeys::SaveTodayMission), sb::SaveValues::EncodeIdList(got, '-')) << c.stored;
    }
  }
}

TEST_F(ProgressionTest, AReportReachesEveryGoalOfItsTypeAndAWinSetsVictoryToOne) {
  StartGame();
  Missions().RandomInGameMission();
  ASSERT_EQ(Missions().inGameMissions.size(), 4u);
  EXPECT_EQ(Missions().inGameMissions[1]->type, T::Kill) << "entries 0, 1, 4 and 6";
  EXPECT_EQ(Missions().inGameMissions[3]->type, T::WebMaker);
  // Four missions are drawn from a pool of six, so the kill mission may not be among today's; the
  // pointer then stays null and its check is skipped.
  sb::DailyMission* dailyKill = nullptr;
  for (auto& d : Missions().todayMissions)
    if (d->type == T::Kill) dailyKill = d.get();

  int dots = 0;
  bool achievementDot = false;
  auto link = Missions().onNotifyAchievement.Subscribe([&](bool on) {
    ++dots;
    achievementDot = on;
  });
  Missions().AddMissionProgress(T::Kill, 6);
  Missions().AddMissionProgress(T::Kill, 4);  // two reports of one match end add up
  // Setting 1 twice leaves 1, where adding twice would give 2.
  Missions().SetMissionProgress(T::Victory, 1);
  Missions().SetMissionProgress(T::Victory, 1);
  EXPECT_EQ(Missions().achievements[0]->Progress(), 10);
  EXPECT_EQ(Missions().inGameMissions[1]->Progress(), 10);
  if (dailyKill) {
    EXPECT_EQ(dailyKill->Progress(), 10);
  }
  EXPECT_EQ(Missions().inGameMissions[0]->Progress(), 1);
  EXPECT_EQ(Missions().achievements[2]->Progress(), 1);
  // Four reports give four notifications, although the second victory changes no progress.
  EXPECT_EQ(dots, 4);
  EXPECT_TRUE(achievementDot) << "the kill achievement can be collected";

  // The next match's challenges start from nothing.
  Missions().RandomInGameMission();
  EXPECT_EQ(Missions().inGameMissions[1]->Progress(), 0);
}

TEST_F(ProgressionTest, CollectingPaysOnceCountsForTheSeasonPassAndClearsTheDots) {
  StartGame();
  sb::DailyMission& d = *Missions().todayMissions[0];
  bool dailyDot = false;
  auto link = Missions().onNotifyDailyMission.Subscribe([&](bool on) { dailyDot = on; });
  EXPECT_FALSE(Missions().CollectDaily(d)) << "not reached yet";
  d.SetMissionProgress(d.GetAmount());
  // The progress was set on the mission itself, not reported through the manager, so the dot is
  // refreshed by hand here. After collecting, the test makes no such call and still expects the
  // dot to be cleared.
  Missions().CheckNotification();
  EXPECT_TRUE(dailyDot);
  const int64_t before = Save().Coin();
  EXPECT_TRUE(Missions().CollectDaily(d));
  EXPECT_FALSE(Missions().CollectDaily(d)) << "a second press does nothing";
  // This goes past CollectDaily, so the mission itself has to refuse a second payment.
  d.TakeReward();
  EXPECT_EQ(Save().Coin() - before, d.GetReward());
  EXPECT_TRUE(d.IsTook());
  EXPECT_FALSE(dailyDot);
  EXPECT_EQ(sb::BattlePassManager::Of(*scene).ReportedProgress(sb::BattlePassMissionType::CompleteDailyMission), 1);

  // An achievement paying gems pays gems.
  sb::Achievement& login = *Missions().achievements[1];
  login.SetMissionProgress(2);
  EXPECT_TRUE(Missions().CollectAchievement(login));
  EXPECT_EQ(Save().Gem(), 5);
  EXPECT_FALSE(Missions().CollectAchievement(login)) << "the next step needs more";
}

TEST_F(ProgressionTest, ASoundCatalogueHasNoFaultsAndABadOneNamesEach) {
  EXPECT_TRUE(data.Faults().empty());
  // The faults go into a copy, which leaves the fixture's catalogue intact.
  sb::MissionData bad = data;
  bad.dailyMissionPool.resize(3);
  bad.inGameMissionPool[2].type = bad.inGameMissionPool[0].type;
  bad.achievementPool[0].baseAmount = 0;
  bad.achievementPool[1].type = static_cast<T>(8);
  // Faults come out pool by pool and entry by entry, not in the order they were made above: the
  // achievement pool was spoiled last but is listed first.
  const std::vector<std::string> faults = bad.Faults();
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("achievementPool[0].baseAmount"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("achievementPool[1].type"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("dailyMissionPool: 3 entries, at least 4"), std::string::npos) << faults[2];
  EXPECT_NE(faults[3].find("inGameMissionPool[2].type: Victory again"), std::string::npos) << faults[3];
}

}  // namespace
}  // namespace progression_test
