#pragma once
// The player's weapons: which are unlocked and the upgrade level of each parameter.
// Saved as one record graph in "Save Data/InventoryData.save".
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "game/economy/WeaponParameterData.h"

namespace sb {

struct WeaponSaveData {
  int Id = 0;  // the weapon's weaponId
  // One entry per parameter, in the order of the weapon's parameter list at unlock.
  std::vector<WeaponParameterData> ParameterSaveDatas;

  WeaponSaveData() = default;
  WeaponSaveData(int id, std::vector<WeaponParameterData> parameters) : Id(id), ParameterSaveDatas(std::move(parameters)) {}

  void Fields(eng::FieldVisitor& v) {
    v("Id", Id);
    v("ParameterSaveDatas", ParameterSaveDatas);
  }
  bool operator==(const WeaponSaveData&) const = default;
};

struct InventoryData {
  // One entry per weapon unlocked by the player or upgraded once.
  std::vector<WeaponSaveData> WeaponSaveDatas;

  void Fields(eng::FieldVisitor& v) { v("WeaponSaveDatas", WeaponSaveDatas); }
  bool operator==(const InventoryData&) const = default;
};

}  // namespace sb
