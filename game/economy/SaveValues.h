#pragma once
// How the game's values are written into the key-value store, for every room that keeps
// some there. Values that do not parse read as their default: the caller never fails,
// and one warning per key and stored text is logged.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Storage;
}

namespace sb::SaveValues {

// 64-bit amounts (coins, gems, mission progress): decimal text, because the store's
// integers have 32 bits.
std::optional<int64_t> ParseInt64(std::string_view text);
int64_t GetInt64(eng::Storage& store, std::string_view key, int64_t defaultValue = 0);
void SetInt64(eng::Storage& store, std::string_view key, int64_t value);

// Flags: 1 is true, anything else false.
bool GetFlag(eng::Storage& store, std::string_view key);
void SetFlag(eng::Storage& store, std::string_view key, bool value);

// Id lists: every id in decimal followed by the separator, the last one included
// ("2,5,7,"). Reading drops empty and blank pieces; an entry that is not a number is
// dropped too, with a warning naming `key`.
std::string EncodeIdList(std::span<const int> ids, char separator);
std::vector<int> DecodeIdList(std::string_view text, char separator, std::string_view key = {});
constexpr char kOutfitListSeparator = ',';
constexpr char kShuffleBagSeparator = '_';

// Calendar days: "day:month:year" without leading zeros ("5:3:2024").
using Day = std::chrono::year_month_day;
constexpr Day kDefaultDay{std::chrono::year{1970}, std::chrono::month{1}, std::chrono::day{1}};
std::string EncodeDay(Day day);
std::optional<Day> DecodeDay(std::string_view text);
Day GetDay(eng::Storage& store, std::string_view key);
void SetDay(eng::Storage& store, std::string_view key, Day day);

// Moments: a .NET-style binary date as decimal text. A local clock reading is written as
// its UTC time in 100-nanosecond ticks since 1 January of year 1 with the top bit set as
// the local-time marker (so the text is negative). A value without the marker is a wall
// clock reading in local time; the default, midnight 1 January 1970, is one.
using Moment = std::chrono::system_clock::time_point;
inline constexpr int64_t kDefaultMomentBinary = 621355968000000000;
std::string EncodeMoment(Moment moment);
std::optional<Moment> DecodeMoment(std::string_view text);
Moment GetMoment(eng::Storage& store, std::string_view key);
void SetMoment(eng::Storage& store, std::string_view key, Moment moment);

// Logs that the text stored at `key` is unreadable and what is used instead; once per
// key and text, so a value read every frame does not flood the log.
void WarnUnreadable(std::string_view key, std::string_view text, std::string_view usedInstead);
// Forgets which warnings were given (tests).
void ResetWarnings();

}  // namespace sb::SaveValues
