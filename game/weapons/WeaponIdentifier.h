#pragma once
// Who a weapon is: the name the player sees, its catalogue id, where it comes from and
// what it costs.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shared/Currency.h"
#include "game/shared/ItemOrigin.h"

namespace sb {

struct WeaponIdentifier {
  std::string weaponName;
  int weaponId = -1;
  ItemOrigin Origin = ItemOrigin::Shop;
  Currency currencyWeapon;
  std::string weaponTexture;  // the icon's art name
  eng::Event<> onUnlock;

  void Fields(eng::FieldVisitor& v) {
    v("weaponName", weaponName);
    v("weaponId", weaponId);
    v("Origin", Origin);
    v("currencyWeapon", currencyWeapon);
    v("weaponTexture", weaponTexture);
  }
};

}  // namespace sb
