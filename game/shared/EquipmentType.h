#pragma once
#include "engine/core/Fields.h"

namespace sb {

// An outfit slot.
enum class EquipmentType {
  Hat = 0,
  Coat = 1,
  Gloves = 2,
  Shoes = 3,
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::EquipmentType> {
  static constexpr const char* const kNames[] = {"Hat", "Coat", "Gloves", "Shoes"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 4;
};
