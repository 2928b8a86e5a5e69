/*
 * Scales the body's velocity each physics step until the controller on the same object reports its
 * stop. Without a controller only the speed limit ends the scaling.
 */
#include "game/weapons/BulletMover.h"

#include <cmath>

#include "game/shared/Singleton.h"
#include "game/weapons/BulletController.h"

namespace sb {

void BulletMover::Awake() {
  _bulletController = GetComponent<BulletController>();
  _body = GetComponent<eng::Rigidbody2D>();
  if (_bulletController)
    onStop_ = _bulletController->onStop.Subscribe([this](const eng::RaycastHit2D& h, eng::Vec2 d) { Stop(h, d); });
}

void BulletMover::Stop(const eng::RaycastHit2D&, eng::Vec2) { stop = true; }

void BulletMover::FixedUpdate() {
  // A factor within 0.001 of 1 counts as constant speed, and the velocity is left alone.
  if (stop || std::fabs(acceleration - 1) <= 0.001f || !_body) return;
  eng::Vec2 v = _body->velocity();
  if (v.Length() < maxVelocity) _body->SetVelocity(v * acceleration);
}

}  // namespace sb

using sb::BulletMover;
SB_COMPONENT(BulletMover)
