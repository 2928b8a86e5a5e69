#pragma once
// The tuning curves of weapon parameters, all from [0, 1] to [0, 1].
#include "engine/assets/Asset.h"
#include "engine/core/Curve.h"

namespace sb {

class CurveData : public eng::Asset {
 public:
  // Shapes a parameter between its base and its maximum over the upgrade levels.
  eng::AnimationCurve weaponParameterCurve;
  // Shapes the coin cost of the next upgrade between its base and maximum cost.
  eng::AnimationCurve weaponParameterUpgradeConsumeCurve;
  // Turns value / display maximum into the filled share of an upgrade bar.
  eng::AnimationCurve displayWeaponParameterConvert = eng::AnimationCurve::Linear(0, 0, 1, 1);

  void Fields(eng::FieldVisitor& v) override;
};

}  // namespace sb
