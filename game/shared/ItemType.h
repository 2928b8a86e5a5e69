#pragma once
// The kinds of buff item that drop into an arena. Content names them ("Heal", "Freeze").
#include "engine/core/Fields.h"

namespace sb {

enum class ItemType { Heal = 0, Freeze = 1, AmmoRestore = 2, Immortal = 3, MoveSpeed = 4 };

// Every kind, in order.
inline constexpr ItemType kAllItemTypes[] = {ItemType::Heal, ItemType::Freeze, ItemType::AmmoRestore,
                                             ItemType::Immortal, ItemType::MoveSpeed};

}  // namespace sb

template <>
struct eng::EnumNames<sb::ItemType> {
  static constexpr const char* list[] = {"Heal", "Freeze", "AmmoRestore", "Immortal", "MoveSpeed"};
  static constexpr const char* const* names = list;
  static constexpr int count = 5;
};
