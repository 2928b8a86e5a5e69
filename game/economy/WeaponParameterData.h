#pragma once
#include "engine/core/Fields.h"
#include "game/shared/WeaponParameterType.h"

namespace sb {

// The saved upgrade level of one weapon parameter: 0 at unlock, one more per upgrade.
struct WeaponParameterData {
  WeaponParameterType type = WeaponParameterType::Damage;
  int level = 0;

  WeaponParameterData() = default;
  WeaponParameterData(WeaponParameterType t, int l) : type(t), level(l) {}

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("level", level);
  }
  bool operator==(const WeaponParameterData&) const = default;
};

}  // namespace sb
