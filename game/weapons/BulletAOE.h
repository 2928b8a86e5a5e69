#pragma once
// The splash of a modular projectile when it stops; it spares nobody.
#include "engine/core/Event.h"
#include "game/weapons/RuntimeSubscription.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/BulletController.h"

namespace sb {


class BulletAOE : public eng::Behaviour {
 public:
  eng::LayerMask layerCheck;
  float radius = 0;
  eng::Ref<BulletController> _bulletController;

  void Fields(eng::FieldVisitor& v) override {
    v("layerCheck", layerCheck);
    v("radius", radius);
  }
  void Awake() override;

 private:
  void OnStop(const eng::RaycastHit2D& hit, eng::Vec2 direction);
  RuntimeSubscription onStop_;
};

}  // namespace sb
