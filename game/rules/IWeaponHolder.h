#pragma once
// What the hand and its weapons need of the creature that carries them. The creature
// (its controller, or a small adapter beside it) implements this on its root object;
// the weapon manager finds it among its ancestors when it is created.
#include "engine/core/Object.h"

namespace sb {

class SpiderController;

class IWeaponHolder {
 public:
  virtual ~IWeaponHolder() = default;
  // The creature as the damage interfaces name it; weapons only compare and pass it on.
  virtual SpiderController* Spider() = 0;
  virtual bool IsDead() = 0;
  virtual bool IsStunned() = 0;
  // 1 + the worn outfits' damage percentages / 100.
  virtual float GetTotalDamageMultiplyPercent() = 0;
  // The match statistics' counters: `shoot`, `pickupWeapon`, `throwWeapon`, `vacuum`.
  virtual void AddShoot(int rounds) = 0;
  virtual void AddPickupWeapon() = 0;
  virtual void AddThrowWeapon() = 0;
  virtual void AddVacuumTime(float seconds) = 0;
};

// The creature an object belongs to: the holder on it or above it, or none.
inline IWeaponHolder* HolderOf(const eng::Object* o) {
  return o ? o->GetComponentInParent<IWeaponHolder>() : nullptr;
}
inline SpiderController* SpiderOf(const eng::Object* o) {
  IWeaponHolder* h = HolderOf(o);
  return h ? h->Spider() : nullptr;
}

}  // namespace sb
