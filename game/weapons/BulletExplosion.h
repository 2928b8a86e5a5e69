#pragma once
// The rocket: a projectile that leaves a blast where it hits and does no harm itself.
#include "game/weapons/Bullet.h"
#include "game/weapons/Explosion.h"

namespace sb {


class BulletExplosion : public Bullet {
 public:
  eng::Ref<Explosion> rocketExplosion;  // template

  void Fields(eng::FieldVisitor& v) override;
  void FixedUpdate() override;
  // Triggers are not solid for a rocket: it sees what lies behind them.
  eng::RaycastHit2D CheckForCollisions(eng::Vec2& direction) override;
};

}  // namespace sb
