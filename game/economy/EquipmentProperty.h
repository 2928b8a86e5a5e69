#pragma once
// One outfit piece of the catalogue, with the bonuses it gives the creature that wears it.
#include <string>

#include "engine/core/Fields.h"
#include "game/shared/Currency.h"
#include "game/shared/EquipmentType.h"
#include "game/shared/ItemOrigin.h"

namespace sb {

struct EquipmentProperty {
  std::string name;
  int id = -1;  // -1: the slot's entry for wearing nothing
  Currency currencyEquipment;
  EquipmentType type = EquipmentType::Hat;
  float healthIncreasePercent = 0;
  float moveSpeedIncreasePercent = 0;
  float damageIncreasePercent = 0;
  std::string equipmentSprite;
  ItemOrigin Origin = ItemOrigin::Shop;

  void Fields(eng::FieldVisitor& v) {
    v("name", name);
    v("id", id);
    v("currencyEquipment", currencyEquipment);
    v("type", type);
    v("healthIncreasePercent", healthIncreasePercent);
    v("moveSpeedIncreasePercent", moveSpeedIncreasePercent);
    v("damageIncreasePercent", damageIncreasePercent);
    v("equipmentSprite", equipmentSprite);
    v("Origin", Origin);
  }
};

}  // namespace sb
