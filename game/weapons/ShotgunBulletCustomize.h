#pragma once
// A tool for shaping a pellet effect: its spread, its reach and its speed.
#include "engine/render/ParticleSystem.h"

namespace sb {

class ShotgunBulletCustomize : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> mainBullet, impact, trail, follow;

  void Fields(eng::FieldVisitor& v) override {
    v("mainBullet", mainBullet);
    v("impact", impact);
    v("trail", trail);
    v("follow", follow);
  }
  void SetWidth(float size);
  void SetRange(float range);
  void SetSpeed(float speed);
};

}  // namespace sb
