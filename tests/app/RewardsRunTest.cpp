// Whole days of play headless: the bot claims the daily reward, plays, waits for the
// results' count-up and takes the x5 break; the store keeps the day's reward and
// missions, and the next day deals new missions and moves the reward on.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/services/HalvaneBridge.h"

namespace fs = std::filesystem;

namespace {

// Each day is one run of the game as a child process, and the test judges it by the store and
// events file the run leaves in a temporary directory. Both runs share that directory, so the
// second day builds on what the first saved. Each Storage lives in its own block, so its lifetime
// ends before the next process starts on the same files.
int Autoplay(const std::string& args) {
  std::string cmd = std::string(SILKBRAWL_EXE) + " --headless --autoplay --log-level warning " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // The status from system() is a wait status, not an exit code. A run ended by a signal gives -1,
  // so a crash fails the callers' comparison with 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RewardsRun, TwoDaysOfAutoplayLeaveTheRewardsAndMissionsOfEachDayInTheStore) {
  // The process id keeps test processes running side by side apart; the remove_all below clears
  // what an earlier process with the same id may have left, which would spoil the count of 1.
  const fs::path dir = fs::temp_directory_path() / ("silkbrawl-rewards-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string data = " --data-dir '" + dir.string() + "'";
  ASSERT_EQ(Autoplay("--matches 3 --seed 3 --clock 2026-12-03T10:00" + data), 0);
  std::string firstDeal;
  {
    eng::Storage store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(store.GetString(sb::SaveKeys::DailyRewardDay), "3:12:2026");
    EXPECT_EQ(store.GetInt(sb::SaveKeys::DailyReward_LoginCount), 1);
    EXPECT_EQ(store.GetString(sb::SaveKeys::MissionDay), "3:12:2026");
    firstDeal = store.GetString(sb::SaveKeys::SaveTodayMission);
    EXPECT_EQ(sb::SaveValues::DecodeIdList(firstDeal, '-').size(), 4u) << firstDeal;
    EXPECT_GT(sb::SaveValues::GetInt64(store, sb::SaveKeys::MissionProgress("DailyMission_", sb::MissionType::Kill)) +
                  sb::SaveValues::GetInt64(store, sb::SaveKeys::MissionProgress("Achievement_", sb::MissionType::Kill)),
              0);
    EXPECT_GT(sb::SaveValues::GetInt64(store, sb::SaveKeys::Coin), 0) << "more coins than at the start";
  }
  auto events = eng::ReadFile(dir / sb::HalvaneBridge::kEventsFile);
  ASSERT_TRUE(events);
  EXPECT_NE(events->find("\"sponsor_video_shown\""), std::string::npos);
  EXPECT_NE(events->find("\"Rewarded_DailyReward\""), std::string::npos);
  EXPECT_NE(events->find("\"Rewarded_EndGameX5Coin\""), std::string::npos);
  EXPECT_EQ(events->find("ad_impression"), std::string::npos);

  // Same seed, clock 24 hours on: the login count goes from 1 to 2, and the mission list must
  // differ from firstDeal.
  ASSERT_EQ(Autoplay("--matches 1 --seed 3 --clock 2026-12-04T10:00 --sponsor no" + data), 0);
  {
    eng::Storage store;
    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(store.GetString(sb::SaveKeys::DailyRewardDay), "4:12:2026");
    EXPECT_EQ(store.GetInt(sb::SaveKeys::DailyReward_LoginCount), 2) << "day 2 of the cycle";
    EXPECT_EQ(store.GetString(sb::SaveKeys::MissionDay), "4:12:2026");
    EXPECT_NE(store.GetString(sb::SaveKeys::SaveTodayMission), firstDeal) << "new daily missions";
    // Unlike the day's missions, this counter spans both runs: one login each, 1 + 1 = 2.
    EXPECT_EQ(sb::SaveValues::GetInt64(store, sb::SaveKeys::MissionProgress("Achievement_", sb::MissionType::Login)), 2);
  }
  fs::remove_all(dir);
}

}  // namespace
