/*
 * Keeps a scene's calendar as a start moment plus the whole seconds of real time since the run
 * began. Of and Install both store that start as the local time at real time 0, and Now adds the
 * elapsed seconds back; Today and NowInstant derive from Now. Parse and Format turn text into a
 * local time and back.
 */
#include "game/shared/GameClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace sb {

namespace {

using namespace std::chrono;

seconds SinceRunStart() { return seconds(static_cast<long long>(std::floor(eng::Time::realtimeSinceStartup()))); }

}  // namespace

GameClock::GameClock(LocalTime startAtRealtimeZero) : start_(startAtRealtimeZero) {}

GameClock& GameClock::Of(eng::Scene& scene) {
  if (auto* c = scene.GetSystem<GameClock>()) return *c;
  // Taking off the elapsed seconds moves the start back to real time 0: first asked for at
  // 14:01:30, 90 seconds into the run, the clock starts at 14:00:00 and Now gives 14:01:30.
  return *scene.AddSystem<GameClock>(WallClockNow() - SinceRunStart());
}

GameClock& GameClock::Install(eng::Scene& scene, LocalTime start) {
  if (auto* c = scene.GetSystem<GameClock>()) {
    // A clock already in the scene is reset in place, so references handed out by Of stay valid.
    c->start_ = start;
    return *c;
  }
  return *scene.AddSystem<GameClock>(start);
}

GameClock::LocalTime GameClock::WallClockNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  year_month_day day{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                     std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
  return local_days(day) + hours(tm.tm_hour) + minutes(tm.tm_min) + seconds(tm.tm_sec);
}

std::optional<GameClock::LocalTime> GameClock::Parse(std::string_view text) {
  // Exactly "YYYY-MM-DDTHH:MM": digits where digits belong, nothing before or after.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd";
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // The shape is settled before any arithmetic, so number() below meets digits only.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2);
  year_month_day day{year{y}, month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}};
  // ok() refuses dates such as 2025-02-30; the year 0000 fits the shape and is refused by the
  // first test.
  if (y < 1 || !day.ok() || h > 23 || mi > 59) return std::nullopt;
  return local_days(day) + hours(h) + minutes(mi);
}

std::string GameClock::Format(LocalTime time) {
  // Floor, not truncation, keeps the time of day from going negative for dates before 1970.
  local_days day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss<seconds> clock{time - day};
  char out[32];
  int s = static_cast<int>(clock.seconds().count());
  // Without seconds the shorter format leaves the last argument unread.
  std::snprintf(out, sizeof out, s ? "%04d-%02u-%02uT%02d:%02d:%02d" : "%04d-%02u-%02uT%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), s);
  return out;
}

GameClock::LocalTime GameClock::Now() const { return start_ + SinceRunStart(); }

year_month_day GameClock::Today() const { return year_month_day{floor<days>(Now())}; }

system_clock::time_point GameClock::NowInstant() const {
  LocalTime now = Now();
  local_days day = floor<days>(now);
  year_month_day ymd{day};
  hh_mm_ss<seconds> clock{now - day};
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = static_cast<int>(ymd.year()) - 1900;
  tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  tm.tm_hour = static_cast<int>(clock.hours().count());
  tm.tm_min = static_cast<int>(clock.minutes().count());
  tm.tm_sec = static_cast<int>(clock.seconds().count());
  tm.tm_isdst = -1;  // the local rules say whether summer time applies
  return system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace sb
