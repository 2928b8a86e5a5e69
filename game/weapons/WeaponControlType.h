#pragma once
#include "engine/core/Fields.h"

namespace sb {

// How the player uses a weapon: with the fire button, or steered with the aiming stick.
enum class WeaponControlType {
  FireButton = 0,
  JoystickAim = 1,
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::WeaponControlType> {
  static constexpr const char* const kNames[] = {"FireButton", "JoystickAim"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 2;
};
