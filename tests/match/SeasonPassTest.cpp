// The season pass on the menu scene: seasons and weeks by the game's calendar, missions
// and their keys, points into levels, the two reward tracks and the upgrade.
#include "match/MatchFixture.h"

#include <ctime>

#include "game/economy/SaveKeys.h"
#include "game/progression/BattlePassManager.h"
#include "game/screens/BattlePassUI.h"
#include "game/shared/GameClock.h"
#include "support/EnvGuard.h"

namespace match_test {
namespace {

using sb::BattlePassManager;
using sb::BattlePassMissionType;

// Each test fixes a moment on the scene's calendar or hands a season over directly, then reads
// back what the pass, the save data and the two screens make of it. The calendar cases go through
// At, which installs the clock before loading, because the season, the open weeks and the mission
// list are worked out from the date at load time. Pass, save and screens belong to one scene, so a
// change of points in the save shows on the open season screen, and a purchase on the upgrade
// screen changes what that screen lets the player collect.
class SeasonPass : public MatchTest {
 protected:
  BattlePassManager& pass() { return BattlePassManager::Of(*scene); }
  sb::BattlePassUI* ui() { return menu.seasonPass; }
  sb::BattlePassUpgradeUI* upgrade() { return menu.seasonPassUpgrade; }
  // The calendar at that moment, and the season loaded by it as the match does.
  void At(const char* when) {
    auto t = sb::GameClock::Parse(when);
    ASSERT_TRUE(t) << when;
    // The start is moved back by the real seconds already run, so the clock reads the wanted
    // moment now. The cast drops the fraction: after 2.7 seconds only 2 are taken off, which
    // leaves the clock slightly past the moment rather than before it. The cases set exactly at
    // midnight rely on that.
    sb::GameClock::Install(*scene, *t - std::chrono::seconds(static_cast<long long>(eng::Time::realtimeSinceStartup())));
    pass().LoadData();
  }
  static sb::BattlePassMission Mission(BattlePassMissionType type, int amount, int points) {
    sb::BattlePassMission m;
    m.type = type;
    m.Amount = amount;
    m.PointEarn = points;
    return m;
  }
};

TEST_F(SeasonPass, SeasonsAndWeeksFollowTheCalendar) {
  // Seasons count months, with February 2022 as 1: December 2026 is 4 * 12 + 10 months later,
  // hence 59. The week is (day - 1) / 7 from zero, so the 28th gives 3 and the 29th gives 4, past
  // the last week, when the pass is closed.
  struct Case {
    const char* when;
    int season, week;
    bool open;
    const char* week0;
  } cases[] = {
      {"2022-02-01T00:00", 1, 0, true, "1/2 - 7/2"},   {"2022-03-07T23:59", 2, 0, true, "1/3 - 7/3"},
      {"2026-12-01T00:00", 59, 0, true, "1/12 - 7/12"}, {"2026-12-08T00:00", 59, 1, true, "1/12 - 7/12"},
      {"2026-12-28T23:59", 59, 3, true, "1/12 - 7/12"}, {"2026-12-29T00:00", 59, 4, false, "1/12 - 7/12"},
      {"2027-01-01T08:00", 60, 0, true, "1/1 - 7/1"},
  };
  for (const Case& c : cases) {
    At(c.when);
    EXPECT_EQ(pass().battlePassSeason, c.season) << c.when;
    EXPECT_EQ(pass().currentWeek, c.week) << c.when;
    EXPECT_EQ(pass().IsAvailable(), c.open) << c.when;
    EXPECT_EQ(pass().GetTimeSpanOfWeek(0), c.week0) << c.when;
  }
  // The calendar still stands in January 2027 from the last case; week 3 begins on day 3 * 7 + 1 =
  // 22.
  EXPECT_EQ(pass().GetTimeSpanOfWeek(3), "22/1 - 28/1");
  // On the 29th every week is open.
  At("2026-12-29T10:00");
  EXPECT_EQ(pass().availableMissionList.size(), pass().missions.size());
}

TEST_F(SeasonPass, AWeeksBoundaryDoesNotMoveWhenTheClocksChange) {
  // Where the clocks go forward on 8 March 2026 and 29 March 2026, the first half hour of
  // the 15th and of the 29th is still the new week's.
  for (const char* zone : {"America/New_York", "Europe/Berlin"}) {
    EnvGuard tz("TZ");
    // The C library takes up a changed TZ for certain only after tzset, hence the call here and
    // the one after the loop. In New York, midnight on 1 March to 00:30 on the 15th is 13 days and
    // 23.5 hours, since an hour was skipped. Dividing elapsed time by seven days would give week 1
    // instead of 2.
    setenv("TZ", zone, 1);
    tzset();
    At("2026-03-15T00:30");
    EXPECT_EQ(pass().currentWeek, 2) << zone;
    At("2026-03-29T00:30");
    EXPECT_EQ(pass().currentWeek, 4) << zone;
    EXPECT_FALSE(pass().IsAvailable()) << zone;
  }
  tzset();
}

TEST_F(SeasonPass, MissionsAreNumberedByWeekAndOnlyOpenWeeksCount) {
  sb::BattlePassData data;
  data.missionsFreeWeek0 = {Mission(BattlePassMissionType::Kill, 10, 50), Mission(BattlePassMissionType::Shoot, 5, 10),
                            Mission(BattlePassMissionType::CompleteLevel, 1, 10)};
  data.missionsPaidWeek0 = {Mission(BattlePassMissionType::WinLevel, 1, 80), Mission(BattlePassMissionType::Kill, 3, 80)};
  data.missionsFreeWeek1 = {Mission(BattlePassMissionType::Kill, 10, 50)};
  data.battlePassRewardsLevels.resize(30);
  // The date is passed in, so this test does not depend on the scene's clock.
  pass().LoadSeason(data, std::chrono::year{2026} / 12 / 3);
  std::vector<std::pair<int, bool>> week0;
  for (sb::BattlePassMission* m : pass().MissionsOf(0)) week0.emplace_back(m->orderInWeek, m->IsPaidMission);
  // Paid missions carry on the numbering after the free ones. The order is part of the save key,
  // so both tracks of a week must share one sequence without repeats.
  EXPECT_EQ(week0, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, true}, {4, true}}));
  ASSERT_EQ(pass().availableMissionList.size(), 5u) << "week 1 is not open on the 3rd";

  // One report feeds every open mission of its type: the free one at order 0 and the paid one at
  // order 4, each stopping at its own amount.
  pass().AddMissionProgress(BattlePassMissionType::Kill, 8);
  pass().AddMissionProgress(BattlePassMissionType::Kill, 5);
  EXPECT_EQ(save->Store().GetInt("BattlePass_Season59_Week0_OrderInWeek0_Progress", -1), 10) << "8 + 5 stops at 10";
  EXPECT_EQ(save->Store().GetInt("BattlePass_Season59_Week0_OrderInWeek4_Progress", -1), 3);
  // The default of -1 tells a key never written from a stored progress of 0.
  EXPECT_EQ(save->Store().GetInt("BattlePass_Season59_Week1_OrderInWeek0_Progress", -1), -1) << "week 1 gets nothing";

  sb::BattlePassMission& kills = *pass().MissionsOf(0)[0];
  EXPECT_EQ(kills.Description(), "Kill 10 enemies");
  kills.TakeReward();
  kills.TakeReward();
  EXPECT_EQ(save->BattlePassPoint(), 50) << "paid once";
  EXPECT_TRUE(save->Store().GetInt("BattlePass_Season59_Week0_OrderInWeek0_IsTooK", 0));
  // A new month: fresh keys, the points carried over.
  pass().LoadSeason(data, std::chrono::year{2027} / 1 / 2);
  EXPECT_EQ(pass().MissionsOf(0)[0]->Progress(), 0);
  EXPECT_EQ(save->BattlePassPoint(), 50);
}

TEST_F(SeasonPass, PointsMakeLevelsAndTheLevelsRewardsCanBeCollected) {
  At("2026-12-03T10:00");
  ui()->SShow();
  struct Case {
    // A level takes 100 points and the first needs none: 250 / 100 + 1 = 3, with 50 left over.
    // Level 30 is the last, so from 2900 points on the bar reads full instead of starting again at
    // 0.
    int points;
    const char* level;
    const char* progress;
    int collectable;  // levels whose rewards can be collected
  } cases[] = {{0, "1", "0/100", 1}, {250, "3", "50/100", 3}, {2900, "30", "100/100", 30}, {4000, "30", "100/100", 30}};
  for (const Case& c : cases) {
    // The screen is shown once, before the loop, so its texts have to follow the save without
    // being reopened.
    save->SetBattlePassPoint(c.points);
    EXPECT_EQ(ui()->levelText, c.level) << c.points;
    EXPECT_EQ(ui()->progressText, c.progress) << c.points;
    int n = 0;
    for (sb::BattlePassRewardLevel& l : pass().battlePassRewardsLevels) n += l.rewardsFree.CanReward() ? 1 : 0;
    EXPECT_EQ(n, c.collectable) << c.points;
  }
}

TEST_F(SeasonPass, CollectAllPaysOnceAndTheSecondTrackOnlyWithTheUpgrade) {
  At("2026-12-03T10:00");
  ui()->SShow();
  save->SetBattlePassPoint(950);  // level 9: the free Double Blade
  // Levels are indexed from zero here: 950 / 100 = 9, which the screen's text counts as 10.
  ASSERT_EQ(pass().battlePassRewardsLevels[9].rewardsFree.type, sb::RewardType::Weapon);
  const int blade = pass().battlePassRewardsLevels[9].rewardsFree.weaponID;
  EXPECT_FALSE(save->IsHasWeapon(blade));
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::kCollectAll));
  // Taken after the first collection, as the baseline the second one must leave unchanged.
  const int64_t coins = save->Coin(), gems = save->Gem();
  EXPECT_GT(coins, 0);
  EXPECT_TRUE(save->IsHasWeapon(blade)) << "a season-pass weapon, granted";
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::kCollectAll));
  EXPECT_EQ(save->Coin(), coins) << "collecting again pays nothing";
  EXPECT_EQ(save->Gem(), gems);
  EXPECT_FALSE(pass().battlePassRewardsLevels[0].rewardsPaid2.IsTook()) << "the second track waits for the upgrade";

  // A second-track reward or mission tapped without the upgrade opens the upgrade screen.
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::RewardAction(0, 2)));
  EXPECT_TRUE(upgrade()->IsShow);
  EXPECT_FALSE(pass().battlePassRewardsLevels[0].rewardsPaid2.IsTook());
  upgrade()->HHide();
  // The last mission of a week is a paid one, because paid missions follow the free ones.
  sb::BattlePassMission* paid = pass().MissionsOf(0).back();
  ASSERT_TRUE(paid->IsPaidMission);
  paid->SetMissionProgress(paid->Amount);
  // Waits out the click guard, so the next press is answered on its merits and not ignored as a
  // double click.
  RealSeconds(0.6);
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::MissionAction(0, paid->orderInWeek)));
  EXPECT_TRUE(upgrade()->IsShow);
  EXPECT_FALSE(paid->IsTook());

  // The gems: too few change nothing; 600 or more are spent exactly once.
  save->SetGem(599);
  EXPECT_FALSE(upgrade()->ClickBuy());
  EXPECT_EQ(save->Gem(), 599);
  EXPECT_FALSE(pass().IsUpgradePass());
  save->SetGem(700);
  RealSeconds(0.6);
  EXPECT_TRUE(upgrade()->ClickBuy());
  EXPECT_EQ(save->Gem(), 100);
  EXPECT_FALSE(upgrade()->IsShow);
  EXPECT_TRUE(pass().IsUpgradePass());
  EXPECT_FALSE(ui()->upgradeShown) << "the upgrade button goes";
  // Without this wait a refusal could come from the click guard rather than from the pass being
  // owned.
  RealSeconds(0.6);
  EXPECT_FALSE(upgrade()->ClickBuy()) << "bought already";
  EXPECT_EQ(save->Gem(), 100);
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::kCollectAll));
  EXPECT_TRUE(pass().battlePassRewardsLevels[0].rewardsPaid2.IsTook());
  RealSeconds(0.6);
  ASSERT_TRUE(ui()->Press(sb::BattlePassUI::MissionAction(0, paid->orderInWeek)));
  EXPECT_TRUE(paid->IsTook());
}

TEST_F(SeasonPass, AnUpgradeBoughtOnTheLastDayOfAMonthEndsWithIt) {
  save->SetGem(600);
  At("2026-12-31T23:00");
  // The pass is not open on the 31st: the gem button does nothing.
  EXPECT_FALSE(upgrade()->ClickBuy());
  EXPECT_EQ(save->Gem(), 600);
  // Called directly, this grants the upgrade without the screen's checks or the gems, so the
  // month's end can be tested even though buying is closed.
  pass().UpgradePass();
  EXPECT_TRUE(pass().IsUpgradePass());
  // Seventy minutes later the season goes from 59 to 60, and the upgrade held for 59 does not
  // count for it.
  At("2027-01-01T00:10");
  EXPECT_FALSE(pass().IsUpgradePass()) << "a new month starts without it";
}

}  // namespace
}  // namespace match_test
