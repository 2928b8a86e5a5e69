#pragma once
#include "engine/core/Fields.h"

namespace sb {

// An upgradable parameter of a weapon. The values are saved in the player's inventory.
enum class WeaponParameterType {
  Damage = 0,
  Ammo = 1,
  Recoil = 2,
  Accurate = 3,
  ShootingRate = 4,
  Force = 5,
  LaserTime = 6,
  BladeLength = 7,
  BladeReliability = 8,
  XGunChargeDuration = 9,
  FlameRange = 10,
  RocketAcceleration = 11,
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::WeaponParameterType> {
  static constexpr const char* const kNames[] = {
      "Damage",           "Ammo",  "Recoil", "Accurate", "ShootingRate", "Force", "LaserTime", "BladeLength",
      "BladeReliability", "XGunChargeDuration", "FlameRange", "RocketAcceleration"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 12;
};
