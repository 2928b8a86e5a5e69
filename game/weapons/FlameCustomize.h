#pragma once
// Shapes the flame to a reach: the flame's parts live longer the farther it should go.
#include "engine/render/ParticleSystem.h"

namespace sb {

class FlameCustomize : public eng::Behaviour {
 public:
  eng::Ref<eng::ParticleSystem> mainFlame, smallFlame, smoke;
  float value = 50;

  void Fields(eng::FieldVisitor& v) override {
    v("mainFlame", mainFlame);
    v("smallFlame", smallFlame);
    v("smoke", smoke);
    v("value", value);
  }
  void SetRange(float range);
};

}  // namespace sb
