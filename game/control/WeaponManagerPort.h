#pragma once
// Puts the creature's hand (WeaponManager) behind the seam the input controller steers through
// (IControlledWeapons). It sits on the same object and forwards every call.
#include "game/weapons/WeaponManager.h"
#include "game/control/ControlSeams.h"

namespace sb {

class WeaponManagerPort : public eng::Behaviour, public IControlledWeapons {
 public:
  eng::Ref<WeaponManager> real;

  // The port of `target`, made on first use; nullptr for none.
  static WeaponManagerPort* Of(WeaponManager* target);

  void OnFire(bool isPress) override {
    if (auto* r = real.get()) r->OnFire(isPress);
  }
  void OnEquip(bool isPress) override {
    if (auto* r = real.get()) r->OnEquip(isPress);
  }
  void ManualAimDirection(eng::Vec2 aimDirection) override {
    if (auto* r = real.get()) r->ManualAimDirection(aimDirection);
  }
  void AimPosition(eng::Vec2 aimPosition) override {
    if (auto* r = real.get()) r->AimPosition(aimPosition);
  }
  void DisableAutoAim() override {
    if (auto* r = real.get()) r->DisableAutoAim();
  }
};

}  // namespace sb
