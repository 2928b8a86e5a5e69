/*
 * Turns amounts, flags, id lists, calendar days and moments into store values and back. The Set
 * functions encode and write. The Get functions for amounts, days and moments fetch the text and
 * pass it to a decoder that answers nothing on bad input; they then report it through
 * WarnUnreadable and return the default, leaving the stored text as it was. Whole numbers are all
 * parsed by ParseInteger, so blanks, signs and overflow are treated alike everywhere. The set of
 * warnings already given is the one piece of state, shared by the whole process.
 */
#include "game/economy/SaveValues.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace sb::SaveValues {
namespace {

// Kept inside a function so that it is built on first use, even when a warning comes from the
// constructor of some other global object.
std::set<std::pair<std::string, std::string>>& Warned() {
  static std::set<std::pair<std::string, std::string>> warned;
  return warned;
}

// Text of blanks alone comes back empty, which ParseInteger rejects and DecodeIdList skips without
// a warning.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(kBlank);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kBlank);
  return s.substr(b, e - b + 1);
}

// The whole trimmed text must be one decimal number that fits Int. from_chars takes no leading
// plus, so one is removed first: " +12 " gives 12, while "++12" and, for a 32-bit int,
// "3000000000" give nothing.
template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  Int v{};
  auto end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops quietly at the first foreign character; without the comparison with end,
  // "12x" would read as 12.
  if (ec != std::errc{} || p != end) return std::nullopt;
  return v;
}

}  // namespace

void WarnUnreadable(std::string_view key, std::string_view text, std::string_view usedInstead) {
  // emplace reports whether the pair is new. Another bad text under the same key is a new pair and
  // is logged again.
  if (!Warned().emplace(std::string(key), std::string(text)).second) return;
  std::string where = key.empty() ? std::string("in a saved list") : "at " + std::string(key);
  eng::Log::Warning("unreadable saved value \"" + std::string(text) + "\" " + where + ", using " + std::string(usedInstead));
}

void ResetWarnings() { Warned().clear(); }

std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

int64_t GetInt64(eng::Storage& store, std::string_view key, int64_t defaultValue) {
  // A missing key yields the default's own text, which parses like any other, so a first start
  // logs no warning.
  std::string text = store.GetString(key, std::to_string(defaultValue));
  if (auto v = ParseInt64(text)) return *v;
  WarnUnreadable(key, text, std::to_string(defaultValue));
  return defaultValue;
}

void SetInt64(eng::Storage& store, std::string_view key, int64_t value) { store.SetString(key, std::to_string(value)); }

bool GetFlag(eng::Storage& store, std::string_view key) { return store.GetInt(key, 0) == 1; }
void SetFlag(eng::Storage& store, std::string_view key, bool value) { store.SetInt(key, value ? 1 : 0); }

std::string EncodeIdList(std::span<const int> ids, char separator) {
  std::string out;
  for (int id : ids) {
    out += std::to_string(id);
    out += separator;
  }
  return out;
}

std::vector<int> DecodeIdList(std::string_view text, char separator, std::string_view key) {
  std::vector<int> ids;
  // Each round takes the piece before the next separator; the last piece has none behind it and
  // empties the text, which ends the loop. With ',' the text "2,,x,7" gives 2 and 7, and a warning
  // for x. Order and repeated ids are kept.
  while (!text.empty()) {
    size_t cut = text.find(separator);
    std::string_view piece = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    if (Trim(piece).empty()) continue;
    if (auto id = ParseInteger<int>(piece)) {
      ids.push_back(*id);
    } else {
      WarnUnreadable(key, piece, "nothing for that entry");
    }
  }
  return ids;
}

std::string EncodeDay(Day day) {
  return std::to_string(static_cast<unsigned>(day.day())) + ":" + std::to_string(static_cast<unsigned>(day.month())) +
         ":" + std::to_string(static_cast<int>(day.year()));
}

std::optional<Day> DecodeDay(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (size_t cut; (cut = text.find(':')) != std::string_view::npos; text.remove_prefix(cut + 1))
    pieces.push_back(text.substr(0, cut));
  pieces.push_back(text);
  if (pieces.size() < 3) return std::nullopt;
  auto d = ParseInteger<int>(pieces[0]);
  auto m = ParseInteger<int>(pieces[1]);
  auto y = ParseInteger<int>(pieces[2]);
  // The ranges are checked before the casts below, because chrono's day and month hold only small
  // numbers: a month of 257 could otherwise turn into a valid one.
  if (!d || !m || !y || *d < 1 || *d > 31 || *m < 1 || *m > 12 || *y < 1 || *y > 9999) return std::nullopt;
  Day day{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)}, std::chrono::day{static_cast<unsigned>(*d)}};
  // The ranges above let 31:2:2024 through; ok() knows month lengths and leap years and refuses
  // it.
  if (!day.ok()) return std::nullopt;
  return day;
}

Day GetDay(eng::Storage& store, std::string_view key) {
  std::string text = store.GetString(key, EncodeDay(kDefaultDay));
  if (auto day = DecodeDay(text)) return *day;
  WarnUnreadable(key, text, EncodeDay(kDefaultDay));
  return kDefaultDay;
}

void SetDay(eng::Storage& store, std::string_view key, Day day) { store.SetString(key, EncodeDay(day)); }

}  // namespace sb::SaveValues

namespace sb::SaveValues {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
// The ticks from 1 January of year 1 to 1 January 1970: 719162 days of 864000000000 ticks each.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
constexpr uint64_t kLocalMarker = 0x8000000000000000ull;
constexpr uint64_t kUtcMarker = 0x4000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
// 1 January 10000, the end of that calendar.
constexpr int64_t kMaxTicks = 3155378975999999999;
// How far from 1970 the clock reaches, in ticks, with a day to spare for time zones.
constexpr int64_t kReachableTicks = std::chrono::duration_cast<Ticks>(Moment::duration::max()).count() - 864000000000;

// Callers must keep ticks within kReachableTicks of 1970. On a clock that counts nanoseconds the
// cast multiplies by 100 and would overflow beyond that.
Moment FromUtcTicks(int64_t ticks) {
  return Moment(std::chrono::duration_cast<Moment::duration>(Ticks(ticks - kTicksAtUnixEpoch)));
}

// A wall-clock reading in local time, as ticks since year 1, to the instant it names.
std::optional<Moment> FromLocalWallTicks(int64_t ticks) {
  int64_t unixTicks = ticks - kTicksAtUnixEpoch;
  int64_t seconds = unixTicks / 10000000;
  int64_t rest = unixTicks % 10000000;
  // Division rounds toward zero, so a time before 1970 leaves a negative rest. One tick before
  // 1970 gives second 0 and rest -1; borrowing a second makes it second -1 and rest 9999999.
  if (rest < 0) {
    rest += 10000000;
    seconds -= 1;
  }
  std::time_t wall = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // gmtime_r only splits the reading into calendar fields, with no time zone applied; mktime then
  // takes the same fields as local time. With localtime_r the two steps would cancel out and the
  // zone would be lost.
  if (!gmtime_r(&wall, &tm)) return std::nullopt;
  // gmtime_r leaves 0 here, meaning standard time, which would shift summer readings. -1 lets
  // mktime work out whether daylight saving applied on that date.
  tm.tm_isdst = -1;
  std::time_t instant = std::mktime(&tm);
  if (instant == static_cast<std::time_t>(-1) && seconds != -1) return std::nullopt;
  return std::chrono::system_clock::from_time_t(instant) + std::chrono::duration_cast<Moment::duration>(Ticks(rest));
}

}  // namespace

std::string EncodeMoment(Moment moment) {
  int64_t ticks = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count() + kTicksAtUnixEpoch;
  // Keeps the result within the range DecodeMoment accepts, so a moment at the clock's far ends is
  // still readable after saving.
  ticks = std::clamp<int64_t>(ticks, std::max<int64_t>(0, kTicksAtUnixEpoch - kReachableTicks),
                              std::min(kMaxTicks, kTicksAtUnixEpoch + kReachableTicks));
  // Midnight UTC on 1 January 1970 becomes 621355968000000000 with the top bit set, written as
  // "-8602016068854775808".
  return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMarker));
}

std::optional<Moment> DecodeMoment(std::string_view text) {
  std::optional<int64_t> binary = ParseInt64(text);
  if (!binary) return std::nullopt;
  uint64_t bits = static_cast<uint64_t>(*binary);
  // The markers have to be masked off first, or the range checks below would measure them as part
  // of the time.
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  // The clock counts nanoseconds in 64 bits: about 292 years either side of 1970. A
  // moment beyond (some day in year 9000) is no moment the game wrote.
  if (std::abs(ticks - kTicksAtUnixEpoch) > kReachableTicks) return std::nullopt;
  // Either marker means that the ticks are already UTC; only an unmarked value goes through the
  // time zone.
  if (bits & kLocalMarker) return FromUtcTicks(ticks);
  if (bits & kUtcMarker) return FromUtcTicks(ticks);
  return FromLocalWallTicks(ticks);
}

Moment GetMoment(eng::Storage& store, std::string_view key) {
  const std::string fallback = std::to_string(kDefaultMomentBinary);
  std::string text = store.GetString(key, fallback);
  if (auto m = DecodeMoment(text)) return *m;
  WarnUnreadable(key, text, fallback);
  // The default carries no marker and so means local midnight. Should the system fail to convert
  // it, midnight UTC stands in, so the caller gets a moment in any case.
  return DecodeMoment(fallback).value_or(FromUtcTicks(kDefaultMomentBinary));
}

void SetMoment(eng::Storage& store, std::string_view key, Moment moment) { store.SetString(key, EncodeMoment(moment)); }

}  // namespace sb::SaveValues
