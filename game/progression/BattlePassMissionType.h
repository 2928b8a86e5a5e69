/*
 * Gives each countable kind of play a fixed number and a text name; a report moves the missions
 * whose type equals its own.
 */
#pragma once
// What a season-pass mission counts. The numbers are stored.
#include "engine/core/Fields.h"

namespace sb {

enum class BattlePassMissionType {
  CompleteLevel = 0,
  WinLevel = 1,
  Kill = 2,
  PickUpWeapon = 3,
  PickUpItem = 4,
  KillWithSaber = 5,
  KillWithSniper = 6,
  DealDamage = 7,
  KillWithLaserCanon = 8,
  KillWhileAir = 9,
  Headshot = 10,
  CompleteDailyMission = 11,
  Shoot = 12,
  KillWithRocket = 13,
  KillWithElectricGun = 14,
  KillWithWaterSpray = 15,
  CompleteLevelWith50Heal = 16,
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::BattlePassMissionType> {
  // Indexed by the enum's value, so the order must follow the numbers: entry 5 is "KillWithSaber".
  // A new type goes at the end, with count raised to match and a text added in
  // BattlePassMission::Description.
  static constexpr const char* const kNames[] = {
      "CompleteLevel",  "WinLevel",   "Kill",     "PickUpWeapon",       "PickUpItem",      "KillWithSaber",
      "KillWithSniper", "DealDamage", "KillWithLaserCanon", "KillWhileAir", "Headshot", "CompleteDailyMission",
      "Shoot",          "KillWithRocket", "KillWithElectricGun", "KillWithWaterSpray", "CompleteLevelWith50Heal"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 17;
};
