/*
 * Ties a damage handler to the stop event of the controller beside it.
 */
#pragma once
// The direct hit of a modular projectile.
#include "engine/core/Event.h"
#include "game/weapons/RuntimeSubscription.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/BulletController.h"

namespace sb {


class BulletNormal : public eng::Behaviour {
 public:
  // Filled in Awake; stays null when the object has no controller, and then no damage is dealt.
  eng::Ref<BulletController> _bulletController;

  void Awake() override;

 private:
  void OnStop(const eng::RaycastHit2D& hit, eng::Vec2 direction);
  RuntimeSubscription onStop_;
};

}  // namespace sb
