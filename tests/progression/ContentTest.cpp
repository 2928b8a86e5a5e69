// The shipped mission catalogue and daily-reward tiles are what the game needs.
#include <gtest/gtest.h>

#include "game/progression/DailyRewardData.h"
#include "game/progression/MissionData.h"
#include "support/ShippedContent.h"

namespace {

class ShippedRewards : public sbtest::ShippedContentTest {};

TEST_F(ShippedRewards, TheCatalogueAndTheTilesHaveNoFaults) {
  sb::MissionData* missions = sb::MissionData::Load();
  ASSERT_TRUE(missions);
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the faults themselves.
  EXPECT_EQ(missions->Faults(), std::vector<std::string>{});
  sb::DailyRewardData* daily = sb::DailyRewardData::Load();
  ASSERT_TRUE(daily);
  EXPECT_EQ(daily->Faults(), std::vector<std::string>{});
  EXPECT_EQ(daily->tiles.size(), 5u);
}

// Each of the four edits causes exactly one fault. The added tile has day 6 in sixth place, so
// only the number of tiles is wrong. Faults come in a fixed order, the count first, then tiles by
// index, then the wait, whatever the order of the edits.
TEST_F(ShippedRewards, BadTilesAreNamed) {
  sb::DailyRewardData d = sb::DailyRewardData::Default();
  EXPECT_TRUE(d.Faults().empty());
  d.tiles[3].day = 2;
  d.tiles[4].earnAmount = 0;
  d.tiles.push_back({6, 10});
  d.onlineBonusWaitSeconds = 0;
  const std::vector<std::string> faults = d.Faults();
  // Stops the test on a wrong count, because the lines below index the list.
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_NE(faults[0].find("6 tiles"), std::string::npos);
  EXPECT_NE(faults[1].find("tiles[3].day"), std::string::npos);
  EXPECT_NE(faults[2].find("tiles[4].earnAmount"), std::string::npos);
  EXPECT_NE(faults[3].find("onlineBonusWaitSeconds"), std::string::npos);
}

}  // namespace
