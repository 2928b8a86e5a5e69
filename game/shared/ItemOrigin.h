#pragma once
#include "engine/core/Fields.h"

namespace sb {

// Where a weapon or an outfit comes from.
enum class ItemOrigin {
  Shop = 0,        // bought with coins or gems
  Included = 1,    // owned by every player from the start
  BattlePass = 2,  // granted by the season pass
};

}  // namespace sb

template <>
struct eng::EnumNames<sb::ItemOrigin> {
  static constexpr const char* const kNames[] = {"Shop", "Included", "BattlePass"};
  static constexpr const char* const* names = kNames;
  static constexpr int count = 3;
};
