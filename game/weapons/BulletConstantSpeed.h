#pragma once
// A mover that keeps the speed it was given.
#include "game/weapons/BulletMover.h"

namespace sb {

class BulletConstantSpeed : public BulletMover {
 public:
  BulletConstantSpeed() {
    maxVelocity = 1000;
    acceleration = 1;
  }
};

}  // namespace sb
