#pragma once
// The save data as the game reads it, over whatever the store holds: every value kind
// through UserData's and SaveValues' getters, with a small catalogue.
#include "game/economy/IUserDataCatalogue.h"
#include "game/economy/UserData.h"

namespace fuzzkit {

class SmallCatalogue final : public sb::IUserDataCatalogue {
 public:
  std::optional<sb::CatalogueWeapon> GetWeapon(int weaponId) const override;
  std::vector<int> WeaponPoolIds() const override { return {0, 1, 5}; }
  std::optional<sb::ItemOrigin> GetEquipmentOrigin(sb::EquipmentType type, int id) const override;
  std::vector<int> MapPoolIds() const override { return {10, 11, 12}; }
  std::vector<int> EasyMapPoolIds() const override { return {20}; }
};

// Calls every getter of the save data once, and a few writes that read back.
void ReadEverySaveValue(sb::UserData& user);

}  // namespace fuzzkit
