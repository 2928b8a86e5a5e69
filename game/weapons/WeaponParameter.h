#pragma once
// One row of a weapon's parameter table: a value over the upgrade levels and the coin
// cost of each upgrade, both shaped by the catalogue's curves.
#include <string>

#include "engine/core/Fields.h"
#include "game/shared/WeaponParameterType.h"

namespace sb {

class CurveData;

struct WeaponParameter {
  WeaponParameterType type = WeaponParameterType::Damage;
  float baseValue = 0;
  bool IsUpgradable = true;
  float maxValue = 0;
  int maxLevel = 10;
  float baseUpgradeConsume = 0;
  float maxUpgradeConsume = 0;

  void Fields(eng::FieldVisitor& v) {
    v("type", type);
    v("baseValue", baseValue);
    v("IsUpgradable", IsUpgradable);
    v("maxValue", maxValue);
    v("maxLevel", maxLevel);
    v("baseUpgradeConsume", baseUpgradeConsume);
    v("maxUpgradeConsume", maxUpgradeConsume);
  }

  // The catalogue's curves shape the values and costs between base and maximum; without
  // them (none) the straight line is used.
  float GetParameter(int level, const CurveData* curves) const;
  // Coins to go from `level` to `level` + 1.
  float GetUpgradeConsume(int level, const CurveData* curves) const;
  // The value that fills an upgrade bar.
  float GetMaxParameter() const;
  std::string GetParameterDisplay(int level, const CurveData* curves) const;
  std::string ToString() const;

  // By type, for the screens: the label, the bar's maximum and the number format.
  static std::string Label(WeaponParameterType t);
  static float DisplayMaximum(WeaponParameterType t);
  static int DisplayDecimals(WeaponParameterType t);  // -1: no display text
};

}  // namespace sb
