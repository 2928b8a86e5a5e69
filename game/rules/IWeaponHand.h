#pragma once
// The creature's hand as the creature itself uses it. The weapon manager, a floor above
// the creature, is the hand; the creature finds it below its root when it wakes and
// never needs to know it further.
#include <optional>

#include "game/shared/WeaponType.h"

namespace sb {

class Weapon;
class WeaponManager;

class IWeaponHand {
 public:
  virtual ~IWeaponHand() = default;
  // The hand itself, for the rooms above the weapons that use all of it.
  virtual WeaponManager* Manager() = 0;
  // The weapon in the hand; none when it is empty.
  virtual Weapon* HeldWeapon() const = 0;
  virtual std::optional<WeaponType> HeldWeaponType() const = 0;
  // The reach of the weapon in the hand; `emptyHanded` when it is empty.
  virtual float HeldAttackRange(float emptyHanded) const = 0;
  virtual void RestoreHeldAmmo() = 0;
  virtual void UnEquipWeapon() = 0;
  virtual void ResetWeaponPosition() = 0;
};

}  // namespace sb
