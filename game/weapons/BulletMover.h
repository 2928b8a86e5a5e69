#pragma once
// Speeds a modular projectile up by a factor each step until it reaches its top speed.
#include "engine/core/Event.h"
#include "game/weapons/RuntimeSubscription.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/BulletController.h"

namespace sb {


class BulletMover : public eng::Behaviour {
 public:
  eng::Ref<BulletController> _bulletController;
  eng::Ref<eng::Rigidbody2D> _body;
  bool stop = false;
  float maxVelocity = 1000;
  float acceleration = 1;

  void Fields(eng::FieldVisitor& v) override {
    v("maxVelocity", maxVelocity);
    v("acceleration", acceleration);
  }
  void Awake() override;
  void FixedUpdate() override;
  virtual void Stop(const eng::RaycastHit2D& hit, eng::Vec2 direction);

 private:
  RuntimeSubscription onStop_;
};

}  // namespace sb
