/*
 * Works out a parameter's value at a level, the cost of its next upgrade, and how it is shown as
 * text. Value and cost follow one scheme: clamp the level, scale it to a fraction t, pass t
 * through the curve and blend between the base and maximum figures. Label, bar maximum and
 * decimals come from one fixed table, reached through RowOf.
 */
#include "game/weapons/WeaponParameter.h"

#include <algorithm>
#include <cstdio>

#include "game/rules/CurveData.h"

namespace sb {
namespace {

struct Row {
  const char* label;
  float displayMax;
  int decimals;
};

// Indexed by the parameter type's value.
constexpr Row kRows[] = {
    {"Damage", 220, 0},       {"Ammo", 220, 0},        {"Recoil", 450, 0},      {"Accurate", 120, 0},
    {"Fire Rate", 25, 2},     {"Force", 1000, 0},      {"Laser Time", 3, 2},    {"Length", 50, 0},
    {"Reliability", 50, 0},   {"Charge time", 0.5f, 2}, {"Range", 100, 0},      {"Acceleration", 220, 0},
};

// Null for a type outside the table, which the callers turn into an empty label, a maximum of 1
// and -1 decimals.
const Row* RowOf(WeaponParameterType t) {
  int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(std::size(kRows)) ? &kRows[i] : nullptr;
}

// Without curve data the straight line is used.
float Shape(const eng::AnimationCurve* curve, float t) { return curve ? curve->Evaluate(t) : t; }

}  // namespace

float WeaponParameter::GetParameter(int level, const CurveData* curves) const {
  if (!IsUpgradable) return baseValue;
  level = std::clamp(level, 0, std::max(0, maxLevel - 1));
  // Level 0 gives t = 0 and the top level t = 1. With 10 levels, base 10 and maximum 100, level 3
  // has t = 3/9 and, on the straight line, the value 40. A table of one level would divide by
  // zero, so t stays 0.
  float t = maxLevel > 1 ? static_cast<float>(level) / static_cast<float>(maxLevel - 1) : 0.f;
  return baseValue + (maxValue - baseValue) * Shape(curves ? &curves->weaponParameterCurve : nullptr, t);
}

float WeaponParameter::GetUpgradeConsume(int level, const CurveData* curves) const {
  if (!IsUpgradable) return 0;
  level = std::clamp(level, 0, std::max(0, maxLevel - 1));
  // Ten levels have only nine upgrades, from levels 0 to 8, so the divisor is 8 and the last
  // upgrade is the one at t = 1.
  float t = maxLevel > 2 ? static_cast<float>(level) / static_cast<float>(maxLevel - 2) : 0.f;
  return baseUpgradeConsume +
         (maxUpgradeConsume - baseUpgradeConsume) *
             Shape(curves ? &curves->weaponParameterUpgradeConsumeCurve : nullptr, t);
}

float WeaponParameter::GetMaxParameter() const { return DisplayMaximum(type); }

std::string WeaponParameter::GetParameterDisplay(int level, const CurveData* curves) const {
  int decimals = DisplayDecimals(type);
  // Must come before snprintf, which takes a negative precision as none given and would print six
  // decimals.
  if (decimals < 0) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(GetParameter(level, curves)));
  return buf;
}

std::string WeaponParameter::ToString() const { return Label(type); }

std::string WeaponParameter::Label(WeaponParameterType t) {
  const Row* r = RowOf(t);
  return r ? r->label : "";
}

float WeaponParameter::DisplayMaximum(WeaponParameterType t) {
  const Row* r = RowOf(t);
  return r ? r->displayMax : 1.f;
}

int WeaponParameter::DisplayDecimals(WeaponParameterType t) {
  const Row* r = RowOf(t);
  return r ? r->decimals : -1;
}

}  // namespace sb
