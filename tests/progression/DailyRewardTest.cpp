// The daily reward's five-day cycle and its one claim per offer; the online bonus, its
// amount and the menu button's countdown.
#include "progression/ProgressionFixture.h"

#include "game/screens/ButtonOnlineRewardUI.h"
#include "game/screens/DailyRewardUI.h"
#include "game/screens/OnlineBonusUI.h"
#include "game/screens/SponsorUI.h"
#include "game/services/AdsBridge.h"

namespace progression_test {
namespace {

class DailyReward : public ProgressionTest {
 protected:
  sb::DailyRewardUI* daily = nullptr;
  sb::SponsorUI* sponsor = nullptr;
  int continued = 0;

  void SetUp() override {
    ProgressionTest::SetUp();
    sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
    daily = scene->CreateObject("Daily")->AddComponent<sb::DailyRewardUI>();
    Frames(1);
  }
  // One start of the game on `day`: the offer, or the start-up going straight on.
  void StartOn(year_month_day day) {
    SetDay(day);
    daily->CheckDaily([this] { ++continued; });
  }
  int Selected() const {
    for (size_t i = 0; i < daily->dailyRewardItemUis.size(); ++i)
      if (daily->dailyRewardItemUis[i].isSelected) return static_cast<int>(i);
    return -1;
  }
  int Count() { return Store().GetInt(sb::SaveKeys::DailyReward_LoginCount, 0); }
};

TEST_F(DailyReward, EachNewDayOffersTheNextTileAndTheCycleStartsOverAfterFive) {
  ASSERT_EQ(daily->dailyRewardItemUis.size(), 5u);
  const int64_t pays[] = {200, 300, 500, 700, 1000, 200};
  int64_t coins = 0;
  for (int i = 0; i < 6; ++i) {
    StartOn(2026y / 12 / (3 + i));
    ASSERT_TRUE(daily->IsShow) << "day " << i;
    EXPECT_EQ(Selected(), i % 5);
    EXPECT_EQ(Count(), (i + 1) % 5) << "the count moves on when the screen opens";
    EXPECT_EQ(continued, i) << "the start-up waits for the claim";
    daily->ClickClaim();
    coins += pays[i];
    EXPECT_EQ(Save().Coin(), coins);
    EXPECT_FALSE(daily->IsShow);
    EXPECT_EQ(continued, i + 1);
    RealSeconds(0.6);
  }
  // A second start on the same day (or after the clock went back) goes straight on.
  StartOn(2026y / 12 / 8);
  StartOn(2026y / 12 / 1);
  EXPECT_FALSE(daily->IsShow);
  EXPECT_EQ(continued, 8);
  EXPECT_EQ(Count(), 1);
}

TEST_F(DailyReward, AStoredCountOutsideTheCycleWrapsIntoIt) {
  for (auto [stored, tile] : {std::pair{7, 2}, std::pair{5, 0}, std::pair{-1, 4}, std::pair{-12, 3}}) {
    Store().SetInt(sb::SaveKeys::DailyReward_LoginCount, stored);
    sb::SaveValues::SetDay(Store(), sb::SaveKeys::DailyRewardDay, sb::SaveValues::kDefaultDay);
    StartOn(2026y / 12 / 3);
    ASSERT_TRUE(daily->IsShow) << stored;
    EXPECT_EQ(Selected(), tile) << stored;
    EXPECT_EQ(daily->todayEarn, daily->dailyRewardItemUis[static_cast<size_t>(tile)].earnAmount);
    EXPECT_EQ(Count(), (tile + 1) % 5) << stored;
    daily->HHide();
  }
}

TEST_F(DailyReward, TheDoubledRewardPaysOnceEvenWhenClaimIsPressedWhileTheBreakRuns) {
  StartOn(2026y / 12 / 3);
  daily->ClickClaimX2();
  ASSERT_TRUE(sponsor->IsShow);
  RealSeconds(0.6);
  daily->ClickClaim();  // under the break: the offer waits for its answer
  EXPECT_EQ(Save().Coin(), 0) << "nothing before the break ends";
  ASSERT_TRUE(RunUntil([&] { return !daily->IsShow; }, sponsor->duration + 1));
  EXPECT_EQ(Save().Coin(), 400);
  RealSeconds(1);
  daily->ClickClaim();
  daily->Claim(200);
  EXPECT_EQ(Save().Coin(), 400) << "one claim per offer";
  EXPECT_EQ(continued, 1);

  // A break closed early pays nothing and leaves the plain claim.
  StartOn(2026y / 12 / 4);
  RealSeconds(0.6);
  daily->ClickClaimX2();
  sponsor->ClickClose();
  RealSeconds(1);
  EXPECT_TRUE(daily->IsShow);
  EXPECT_EQ(Save().Coin(), 400);
  daily->ClickClaim();
  EXPECT_EQ(Save().Coin(), 700);
}

class OnlineBonus : public ProgressionTest {
 protected:
  sb::OnlineBonusUI* bonus = nullptr;
  sb::ButtonOnlineRewardUI* button = nullptr;
  sb::SponsorUI* sponsor = nullptr;

  void SetUp() override {
    ProgressionTest::SetUp();
    sponsor = scene->CreateObject("Sponsor")->AddComponent<sb::SponsorUI>();
    bonus = scene->CreateObject("Bonus")->AddComponent<sb::OnlineBonusUI>();
    button = scene->CreateObject("Bonus Button")->AddComponent<sb::ButtonOnlineRewardUI>();
    Frames(1);
  }
  // Moves the calendar by `by` from what it reads now.
  void Jump(seconds by) {
    const auto start = sb::GameClock::Of(*scene).Now() - seconds(static_cast<long long>(eng::Time::realtimeSinceStartup()));
    sb::GameClock::Install(*scene, start + by);
  }
};

TEST_F(OnlineBonus, AtLevelSevenItPays1700Or3400WithTheBreakOncePerShowing) {
  Save().SetCurrentLevel(7);
  EXPECT_EQ(bonus->earnAmount(), 1700);
  bonus->SetCanReward();
  button->ClickThis();
  ASSERT_TRUE(bonus->IsShow);
  bonus->ClickClaimX2();
  RealSeconds(0.6);
  bonus->ClickClaim();  // while the break runs: the offer waits for its answer
  ASSERT_TRUE(RunUntil([&] { return !bonus->IsShow; }, sponsor->duration + 1));
  EXPECT_EQ(Save().Coin(), 3400);
  bonus->Claim(1700);
  EXPECT_EQ(Save().Coin(), 3400) << "the showing has paid";
  button->Refresh();
  EXPECT_FALSE(button->canReward) << "the wait starts over with the claim";
}

TEST_F(OnlineBonus, TheTimerCountsFiveMinutesDownAndAClockSetBackNeverMakesItLonger) {
  button->Refresh();
  EXPECT_FALSE(button->canReward) << "a start of the game starts the wait";
  EXPECT_EQ(button->timerText, "05:00");
  RealSeconds(1.5);
  EXPECT_EQ(button->timerText, "04:59") << "looked at again once a second";
  button->ClickThis();
  EXPECT_FALSE(bonus->IsShow);
  Jump(seconds(298));
  button->Refresh();
  EXPECT_EQ(button->timerText, "00:01");
  Jump(seconds(3));
  button->Refresh();
  EXPECT_TRUE(button->canReward);
  RealSeconds(0.6);
  button->ClickThis();
  EXPECT_TRUE(bonus->IsShow);
  bonus->ClickBack();
  EXPECT_EQ(Save().Coin(), 0) << "back pays nothing";

  // The clock set back two hours and three minutes: the wait reads five minutes again,
  // not a part of the span.
  bonus->SetLastTimeOnlineReward(sb::GameClock::Of(*scene).NowInstant());
  Jump(-(hours(2) + minutes(3)));
  button->Refresh();
  EXPECT_EQ(button->timerText, "05:00");
  EXPECT_EQ(sb::OnlineBonusUI::FormatTimeLeft(minutes(75)), "75:00") << "every minute of a long span";
}

}  // namespace
}  // namespace progression_test
