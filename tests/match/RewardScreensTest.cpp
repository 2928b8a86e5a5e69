// The reward screens on the real menu scene: the daily reward holds the menu's buttons
// back until it is claimed; an achievement whose dot shows on the menu is collected on
// its screen and the dot goes.
#include "match/MatchFixture.h"

#include "engine/ui/Canvas.h"
#include "game/screens/AchievementUI.h"
#include "game/screens/DailyMissionUI.h"
#include "game/screens/DailyRewardUI.h"

namespace match_test {
namespace {

class RewardScreens : public MatchTest {
 protected:
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.view = true;
    o.controls = false;
    return o;
  }
  void SetUp() override {
    eng::ui::Canvas::SetScreenSize(1280, 720);
    MatchTest::SetUp();
    Frames(2);
  }
};

class FirstStart : public RewardScreens {
 protected:
  bool HadTodaysReward() const override { return false; }
};

TEST_F(FirstStart, TheDailyRewardComesFirstAndTheMenuButtonsAfterItsClaim) {
  ASSERT_TRUE(menu.dailyReward->IsShow);
  EXPECT_FALSE(menu.menu->ButtonsShown());
  EXPECT_FALSE(menu.menu->Press(sb::MenuUI::kPlay));
  EXPECT_TRUE(menu.dailyReward->dailyRewardItemUis[0].border->activeSelf()) << "day 1 is the one offered";
  ASSERT_TRUE(menu.dailyReward->Press(sb::DailyRewardUI::kClaim));
  EXPECT_FALSE(menu.dailyReward->IsShow);
  EXPECT_EQ(save->Coin(), menu.dailyReward->dailyRewardItemUis[0].earnAmount);
  EXPECT_TRUE(menu.menu->ButtonsShown());
}

TEST_F(RewardScreens, AnAchievementWhoseDotShowsIsCollectedOnItsScreenAndTheDotGoes) {
  sb::MissionManager& missions = sb::MissionManager::Of(*scene);
  EXPECT_FALSE(menu.menu->notifyAchievement->activeSelf());
  missions.AddMissionProgress(sb::MissionType::Kill, 10);
  ASSERT_TRUE(menu.menu->notifyAchievement->activeSelf());

  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kAchievements));
  ASSERT_TRUE(menu.achievements->IsShow);
  Frames(1);
  int row = -1;
  for (size_t i = 0; i < missions.achievements.size(); ++i)
    if (missions.achievements[i]->type == sb::MissionType::Kill) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  EXPECT_TRUE(menu.achievements->rows[static_cast<size_t>(row)].canCollect);
  const int64_t reward = missions.achievements[static_cast<size_t>(row)]->GetReward();
  ASSERT_TRUE(menu.achievements->Press(sb::AchievementUI::CollectAction(row)));
  EXPECT_EQ(save->Coin(), reward);
  EXPECT_FALSE(menu.menu->notifyAchievement->activeSelf());
  Frames(1);
  EXPECT_FALSE(menu.achievements->Press(sb::AchievementUI::CollectAction(row))) << "the next target is not reached";
  EXPECT_EQ(save->Coin(), reward);

  // The daily missions open from the menu too, and Back closes them.
  RealSeconds(0.6);
  ASSERT_TRUE(menu.achievements->Press(sb::AchievementUI::kBack));
  RealSeconds(0.6);
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kMissions));
  EXPECT_TRUE(menu.dailyMissions->IsShow);
  EXPECT_EQ(menu.dailyMissions->rows.size(), 4u);
}

}  // namespace
}  // namespace match_test
