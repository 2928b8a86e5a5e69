#pragma once
// A weapon's parameter table, one catalogue asset per weapon. The order of the rows is
// the order of the weapon's default levels and of its saved records.
#include <vector>

#include "engine/assets/Asset.h"
#include "game/weapons/WeaponParameter.h"

namespace sb {

class WeaponProperty : public eng::Asset {
 public:
  std::vector<WeaponParameter> WeaponParameters;

  void Fields(eng::FieldVisitor& v) override { v("WeaponParameters", WeaponParameters); }

  // 0 at level -1 and for a type the table does not hold; a repeated type: the first row.
  // Shaped by the catalogue's curves; none: straight lines.
  float GetWeaponParameter(WeaponParameterType parameterType, int level, const CurveData* curves) const;
  const WeaponParameter* Find(WeaponParameterType parameterType) const;
};

}  // namespace sb
