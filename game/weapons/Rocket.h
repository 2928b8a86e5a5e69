#pragma once
// A reloading launcher: its rocket speeds up every physics step and leaves a blast.
#include "game/weapons/BulletExplosion.h"
#include "game/weapons/SingleShotGunReload.h"

namespace sb {

class Rocket : public SingleShotGunReload {
 public:
  eng::Ref<eng::Object> _bullet;    // the rocket template (a BulletExplosion)
  eng::Ref<eng::Object> fakeBullet; // the rocket shown on the launcher while loaded

  void Fields(eng::FieldVisitor& v) override;
  virtual int rocketAcceleration() const;
  void ShootProjectile() override;
  void StartReload() override;
  void Reload() override;
};

}  // namespace sb
