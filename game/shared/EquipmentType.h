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

namespace sb {

// The four slots, in the order the screens list them.
inline constexpr EquipmentType kEquipmentSlots[] = {EquipmentType::Hat, EquipmentType::Coat, EquipmentType::Gloves,
                                                    EquipmentType::Shoes};
// A slot's name ("Hat", "Coat", ...), as its rows and buttons are named.
inline const char* EquipmentSlotName(int slot) { return eng::EnumNames<EquipmentType>::kNames[slot]; }
inline const char* EquipmentSlotName(EquipmentType type) { return EquipmentSlotName(static_cast<int>(type)); }

}  // namespace sb
