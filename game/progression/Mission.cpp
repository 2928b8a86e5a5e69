/*
 * Works out the targets and rewards of goals from authored base values and keeps their progress,
 * claims and steps in the save data. The objects themselves hold only the base values and a level:
 * progress is read from and written to the store on each call, under the key the virtual PrevKey
 * gives, so one base class serves all three kinds. Daily missions and challenges scale with the
 * level they were made with, achievements with the number of times they have paid. PayReward
 * credits whatever GetReward gives at that moment, so it has to run before anything that changes
 * the reward.
 */
#include "game/progression/Mission.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/shared/Currency.h"

namespace sb {

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A sum overflows only when both operands have the same sign, so the sign of b tells which end was
// passed: kMax - 2 plus 5 gives kMax.
int64_t Add(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? kMax : kMin;
  return out;
}

// How a level raises a daily mission's or a challenge's target and reward.
float LevelFactor(int level) { return std::pow(1.015f, static_cast<float>(level)); }

}  // namespace

Mission::Mission(UserData& save, const MissionEntry& entry)
    : type(entry.type), baseAmount(entry.baseAmount), baseReward(entry.baseReward), currency(entry.currency), save_(save) {}

// The product is a float with 24 significant bits, so large results are rounded: base 16777217
// with factor 1 gives 16777216. The range is tested before the cast because converting a float
// that does not fit int64_t is undefined.
int64_t Mission::Scaled(float factor, int base) {
  const float v = factor * static_cast<float>(base);
  // 2^63 is exactly representable; anything at or above it (or not a number) saturates.
  if (!(v < 9223372036854775808.f)) return kMax;
  if (v <= -9223372036854775808.f) return kMin;
  return static_cast<int64_t>(v);
}

int64_t Mission::GetAmount() const { return 99999; }
int64_t Mission::GetReward() const { return 0; }
std::string Mission::PrevKey() const { return "TypeOfMission_" + std::string(MissionTypeName(type)); }

int64_t Mission::Progress() const { return SaveValues::GetInt64(save_.Store(), PrevKey() + "_Progress", 0); }

void Mission::SetProgress(int64_t value) {
  SaveValues::SetInt64(save_.Store(), PrevKey() + "_Progress", value);
  // Raised after the write, so a listener that reads Progress() gets the new value.
  OnChange.Invoke();
}

void Mission::UpdateMissionProgress(int64_t amount) { SetProgress(Add(Progress(), amount)); }

void Mission::PayReward() { save_.EarnCurrency(Currency(currency, GetReward())); }

void Mission::TakeReward() { PayReward(); }

std::string Mission::SpriteName() const {
  switch (type) {
    case MissionType::Login: return "mission_login";
    case MissionType::Kill: return "mission_kill";
    case MissionType::DealDamage: return "mission_damage";
    case MissionType::Shooting: return "mission_shooting";
    case MissionType::Headshot: return "mission_headshot";
    case MissionType::PickupWeapon: return "mission_pickupWeapon";
    case MissionType::WebMaker: return "mission_webMaker";
    case MissionType::EarnCoin: return "mission_earnCoin";
    case MissionType::Victory: return "mission_victory";
    case MissionType::Move: return "mission_move";
  }
  return {};
}

std::string Mission::Description() const {
  const std::string n = std::to_string(GetAmount());
  switch (type) {
    case MissionType::Login: return "Login " + n + " days";
    case MissionType::Kill: return "Kill " + n + " enemy";
    case MissionType::DealDamage: return "Deal " + n + " damages";
    case MissionType::Shooting: return "Shoot " + n + " bullet";
    case MissionType::Headshot: return "Headshot " + n + " times";
    case MissionType::PickupWeapon: return "Pickup " + n + " weapons";
    case MissionType::WebMaker: return "Web maker " + n + " times";
    case MissionType::EarnCoin: return "Earn " + n + " coins";
    // The only text without the amount.
    case MissionType::Victory: return "Complete level";
    case MissionType::Move: return "Move " + n + " units";
  }
  eng::Log::Error("Why here");
  return {};
}

// ---- daily missions --------------------------------------------------------------------

int64_t DailyMission::GetAmount() const { return Scaled(LevelFactor(currentPlayingLevel), baseAmount); }
// At level 10 the factor is 1.015^10, about 1.16, so a base of 20 gives 23 (23.2 truncated); at
// level 0 the base stands.
int64_t DailyMission::GetReward() const { return Scaled(LevelFactor(currentPlayingLevel), baseReward); }
// The prefix separates this progress from that of an achievement or challenge of the same type.
// Changing it would cut goals off from progress already saved.
std::string DailyMission::PrevKey() const { return "DailyMission_" + std::string(MissionTypeName(type)); }

bool DailyMission::IsTook() const { return SaveValues::GetFlag(save_.Store(), SaveKeys::DailyMissionTook(type)); }

void DailyMission::SetIsTook(bool took) {
  SaveValues::SetFlag(save_.Store(), SaveKeys::DailyMissionTook(type), took);
  OnChange.Invoke();
}

// Does not check that the target was reached; MissionManager::CollectDaily does that before
// calling.
void DailyMission::TakeReward() {
  if (IsTook()) return;
  PayReward();
  SetIsTook(true);
}

// ---- in-match challenges ---------------------------------------------------------------

int64_t IngameMission::GetAmount() const {
  // One win is enough at any level; baseAmount plays no part for this type.
  if (type == MissionType::Victory) return 1;
  return Scaled(LevelFactor(currentPlayingLevel), baseAmount);
}
int64_t IngameMission::GetReward() const { return Scaled(LevelFactor(currentPlayingLevel), baseReward); }
std::string IngameMission::PrevKey() const { return "InGameMission_" + std::string(MissionTypeName(type)); }

// ---- achievements ----------------------------------------------------------------------

int Achievement::Step() const { return save_.Store().GetInt(SaveKeys::AchievementStep(type), 0); }

// Target is base x (step + 1) x 1.2^step. With base 10: 10 at step 0, 24 at step 1, 43 at step 2
// (43.2 truncated).
int64_t Achievement::GetAmount() const {
  const float s = static_cast<float>(Step());
  return Scaled((s + 1) * std::pow(1.2f, s), baseAmount);
}

// Grows more slowly than the target: a base of 50 pays 60 at step 2 (50 x 1.21 = 60.5, truncated).
int64_t Achievement::GetReward() const { return Scaled(std::pow(1.1f, static_cast<float>(Step())), baseReward); }

std::string Achievement::PrevKey() const { return "Achievement_" + std::string(MissionTypeName(type)); }

void Achievement::TakeReward() {
  // Paid first, because GetReward depends on the step raised below.
  PayReward();
  const int step = Step();
  save_.Store().SetInt(SaveKeys::AchievementStep(type), step == std::numeric_limits<int>::max() ? step : step + 1);
  OnChange.Invoke();
}

}  // namespace sb
