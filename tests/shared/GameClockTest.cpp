// The game's calendar: --clock's form is read strictly, the clock runs on with the game's
// unscaled time (a pause does not stop the day), and the season pass is open on days 1
// to 28 of a month by it.
#include <gtest/gtest.h>

#include <chrono>

#include "game/progression/BattlePassManager.h"
#include "game/shared/GameClock.h"
#include "support/TestScene.h"

namespace {

using namespace std::chrono;
using sb::GameClock;

TEST(GameClockText, OnlyTheWrittenFormOfAPossibleMomentIsRead) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"2025-03-01T14:05", true},   {"2024-02-29T23:59", true},  {"0001-01-01T00:00", true},
      {"2025-02-29T10:00", false},  // not a leap year
      {"2025-13-01T10:00", false},  {"2025-00-10T10:00", false}, {"2025-04-31T10:00", false},
      {"2025-03-01T24:00", false},  {"2025-03-01T12:60", false}, {"0000-01-01T00:00", false},
      {"2025-3-1T14:05", false},    {"2025-03-01 14:05", false}, {"2025-03-01T14:05:00", false},
      {"2025-03-01T14:05Z", false}, {" 2025-03-01T14:05", false}, {"", false},
      {"+025-03-01T14:05", false},
  };
  for (const Case& c : cases) {
    std::optional<GameClock::LocalTime> t = GameClock::Parse(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    if (t) {
      EXPECT_EQ(GameClock::Format(*t), c.text);
    }
  }
}

class GameClockTest : public sbtest::SceneTest {};

TEST_F(GameClockTest, TheCalendarRunsOnWithTheGameAndAPauseDoesNotStopIt) {
  GameClock& clock = GameClock::Install(*scene, *GameClock::Parse("2025-03-31T23:59"));
  EXPECT_EQ(clock.Today(), year_month_day{2025y / March / 31});
  eng::Time::SetTimeScale(0);  // the game paused
  RealSeconds(120);
  EXPECT_EQ(clock.Today(), year_month_day{2025y / April / 1}) << "midnight passed during the pause";
  EXPECT_EQ(GameClock::Format(clock.Now()), "2025-04-01T00:01");
  eng::Time::SetTimeScale(1);
  // The same clock seen from the scene; installing again moves it.
  EXPECT_EQ(&GameClock::Of(*scene), &clock);
  GameClock::Install(*scene, *GameClock::Parse("2026-01-01T00:00"));
  EXPECT_EQ(clock.Today(), year_month_day{2026y / January / 1});
}

TEST_F(GameClockTest, AnInstantOfTheCalendarIsTheLocalMomentItNames) {
  GameClock& clock = GameClock::Install(*scene, *GameClock::Parse("2025-06-15T12:30"));
  std::time_t t = system_clock::to_time_t(clock.NowInstant());
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_year + 1900, 2025);
  EXPECT_EQ(local.tm_mon + 1, 6);
  EXPECT_EQ(local.tm_mday, 15);
  EXPECT_EQ(local.tm_hour, 12);
  EXPECT_EQ(local.tm_min, 30);
}

TEST_F(GameClockTest, TheSeasonPassIsOpenOnTheFirstTwentyEightDaysOfTheMonth) {
  struct Case {
    const char* now;
    bool open;
  };
  const Case cases[] = {{"2025-03-01T00:00", true}, {"2025-03-28T23:59", true}, {"2025-03-29T00:00", false},
                        {"2025-03-31T12:00", false}, {"2024-02-29T08:00", false}, {"2025-02-28T08:00", true}};
  for (const Case& c : cases) {
    GameClock::Install(*scene, *GameClock::Parse(c.now));
    EXPECT_EQ(sb::BattlePassManager::Of(*scene).IsAvailable(), c.open) << c.now;
  }
}

}  // namespace
