#pragma once
// A double-barrelled rifle: each shot leaves from both muzzles for one round.
#include "game/weapons/RifleGun.h"

namespace sb {

class TwoMuzzleGun : public RifleGun {
 public:
  eng::Ref<eng::Object> secondPoint;

  void Fields(eng::FieldVisitor& v) override {
    RifleGun::Fields(v);
    v("secondPoint", secondPoint);
  }
  void ShootProjectile() override;
};

}  // namespace sb
