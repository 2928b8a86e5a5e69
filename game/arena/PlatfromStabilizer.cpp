/*
 * Brakes a dynamic body that moves or turns faster than its thresholds.
 */
#include "game/arena/PlatfromStabilizer.h"

#include <cmath>

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PlatfromStabilizer)

void PlatfromStabilizer::FixedUpdate() {
  eng::Rigidbody2D* rb = _rigidbody2D;
  if (!rb || rb->bodyType != eng::RigidbodyType2D::Dynamic) return;
  eng::Vec2 v = rb->velocity();
  float speed = v.Length();
  // v / speed is the direction: at speed 4 with stabilizeForce 2, the force is 8 against the
  // motion. The second test prevents a division by zero when minVelocity is negative.
  if (speed > minVelocity && speed > 0) rb->AddForce(v / speed * -(stabilizeForce * speed));
  float w = rb->angularVelocity();
  if (w > angularMinVelocity) rb->AddTorque(-angularStabilizeForce * std::fabs(w));
  else if (w < -angularMinVelocity) rb->AddTorque(angularStabilizeForce * std::fabs(w));
}

}  // namespace sb
