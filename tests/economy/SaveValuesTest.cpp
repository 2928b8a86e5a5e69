/*
 * Checks the text forms in which amounts, id lists, calendar days and moments are saved. Tables
 * pair a text with the value it must parse to, an empty optional standing for text that is
 * refused. Moments also depend on the local time zone, so both tests that use them pin it with
 * ZoneGuard before converting. The last test goes through a store and the log rather than calling
 * the parser directly.
 */
#include "game/economy/SaveValues.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "economy/EconomyFixture.h"
#include "game/economy/SaveKeys.h"

namespace sbtest {
namespace {

namespace sv = sb::SaveValues;
using namespace std::chrono;

// Spaces around the number and a single sign are accepted, but a space after the sign is not.
// 9223372036854775807 is the largest int64_t, so one more is refused instead of wrapping round.
TEST(SaveValues, SixtyFourBitAmounts) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {"0", 0},           {"5000000000", 5000000000}, {"-42", -42}, {" 12 ", 12},  {"+7", 7},
      {"9223372036854775807", INT64_MAX},             {"9223372036854775808", {}},  {"", {}},
      {"12abc", {}},      {"++1", {}},                {"1e3", {}},  {"- 1", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sv::ParseInt64(c.text), c.value) << '"' << c.text << '"';
}

TEST(SaveValues, IdLists) {
  EXPECT_EQ(sv::EncodeIdList(std::vector<int>{2, 5, 7}, ','), "2,5,7,");
  EXPECT_EQ(sv::EncodeIdList(std::vector<int>{3, -1}, '_'), "3_-1_");
  EXPECT_EQ(sv::EncodeIdList(std::vector<int>{}, ','), "");
  // Decoding is looser than encoding: blank parts are skipped and the last id needs no separator.
  // 99999999999 does not fit an int and is dropped alone, so the 4 after it still counts.
  struct Case {
    const char* text;
    char separator;
    std::vector<int> ids;
  } cases[] = {
      {"2,5,7,", ',', {2, 5, 7}}, {"", ',', {}},           {",,2,,5", ',', {2, 5}},
      {" 3 ,-4,", ',', {3, -4}},  {"1_ _\t_2_", '_', {1, 2}}, {"99999999999,4,", ',', {4}},
  };
  for (const Case& c : cases) EXPECT_EQ(sv::DecodeIdList(c.text, c.separator), c.ids) << '"' << c.text << '"';
}

TEST(SaveValues, CalendarDays) {
  EXPECT_EQ(sv::EncodeDay(year{2024} / 3 / 5), "5:3:2024");
  EXPECT_EQ(sv::EncodeDay(sv::kDefaultDay), "1:1:1970");
  struct Case {
    const char* text;
    std::optional<sv::Day> day;
  } cases[] = {
      {"5:3:2024", year{2024} / 3 / 5}, {"05:03:2024", year{2024} / 3 / 5}, {"29:2:2024", year{2024} / 2 / 29},
      {"29:2:2023", {}},                {"5:13:2024", {}},                  {"1:1", {}},
      {"", {}},                         {"a:b:c", {}},                      {"0:1:2024", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(sv::DecodeDay(c.text), c.day) << '"' << c.text << '"';
}

// Runs with the local time zone set to `tz`, then restores it.
struct ZoneGuard {
  // A copy, because the pointer from getenv may not outlive the setenv below. Empty means the
  // variable was not set, and the destructor then removes it.
  std::optional<std::string> old;
  explicit ZoneGuard(const char* tz) {
    if (const char* v = getenv("TZ")) old = v;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    old ? setenv("TZ", old->c_str(), 1) : unsetenv("TZ");
    tzset();
  }
};

TEST(SaveValues, MomentsAreUtcTicksWithTheLocalMarker) {
  // POSIX writes the offset with the sign turned round: JST-9 is nine hours ahead of UTC.
  ZoneGuard zone("JST-9");
  const sv::Moment moment = sys_seconds{seconds{1709648553}};  // 5 March 2024, 14:22:33 UTC
  // 1709648553 s after 1970 is 63845245353 s after year 1, or 638452453530000000 ticks of 100 ns.
  // The marker is the top bit, which takes 2^63 off the signed value.
  EXPECT_EQ(sv::EncodeMoment(moment), "-8584919583324775808");
  EXPECT_EQ(sv::DecodeMoment("-8584919583324775808"), moment);
  const sv::Moment fine = moment + microseconds{123456};
  EXPECT_EQ(sv::DecodeMoment(sv::EncodeMoment(fine)), fine);

  // Without the marker the ticks are a local wall clock: the default is local midnight.
  EXPECT_EQ(sv::DecodeMoment(std::to_string(sv::kDefaultMomentBinary)), sv::Moment{} - hours{9});
  EXPECT_EQ(sv::DecodeMoment("zero"), std::nullopt);
  // Ticks of year 9000 and the like, with the marker and without: beyond what the clock
  // holds, so no moment the game wrote.
  for (const char* far : {"-8955538346000000000", "3000000000000000000", "-6199999999999999999"})
    EXPECT_EQ(sv::DecodeMoment(far), std::nullopt) << far;
}

TEST_F(EconomyTest, UnreadableMomentsReadAsTheDefault) {
  ZoneGuard zone("UTC0");
  EXPECT_EQ(sv::GetMoment(store, sb::SaveKeys::LastTimeOnlineReward), sv::Moment{});
  store.SetString(sb::SaveKeys::LastTimeOnlineReward, "yesterday");
  EXPECT_EQ(sv::GetMoment(store, sb::SaveKeys::LastTimeOnlineReward), sv::Moment{});
  EXPECT_EQ(LinesContaining("yesterday"), 1u);
  // The system clock may tick finer than a microsecond, and the comparison below is exact.
  const sv::Moment now = time_point_cast<microseconds>(system_clock::now());
  sv::SetMoment(store, sb::SaveKeys::LastTimeOnlineReward, now);
  EXPECT_EQ(sv::GetMoment(store, sb::SaveKeys::LastTimeOnlineReward), now);
}

}  // namespace
}  // namespace sbtest
