/*
 * Finds a parameter's row by its type and lets that row work out the value for a level.
 */
#include "game/weapons/WeaponProperty.h"

#include "game/shared/Singleton.h"

namespace sb {

const WeaponParameter* WeaponProperty::Find(WeaponParameterType parameterType) const {
  for (const WeaponParameter& p : WeaponParameters)
    if (p.type == parameterType) return &p;
  return nullptr;
}

float WeaponProperty::GetWeaponParameter(WeaponParameterType parameterType, int level, const CurveData* curves) const {
  // Tested before the row is asked, because GetParameter clamps a negative level to 0 and would
  // return a real value.
  if (level == -1) return 0;
  const WeaponParameter* p = Find(parameterType);
  return p ? p->GetParameter(level, curves) : 0.f;
}

}  // namespace sb

using sb::WeaponProperty;
SB_ASSET(WeaponProperty)
