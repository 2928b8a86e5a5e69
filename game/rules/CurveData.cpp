/*
 * Lists the weapon tuning curves under their content keys and registers CurveData as an asset
 * type.
 */
#include "game/rules/CurveData.h"

#include "game/shared/Singleton.h"

namespace sb {

void CurveData::Fields(eng::FieldVisitor& v) {
  v("weaponParameterCurve", weaponParameterCurve);
  v("weaponParameterUpgradeConsumeCurve", weaponParameterUpgradeConsumeCurve);
  v("displayWeaponParameterConvert", displayWeaponParameterConvert);
}

}  // namespace sb

using sb::CurveData;
SB_ASSET(CurveData)
