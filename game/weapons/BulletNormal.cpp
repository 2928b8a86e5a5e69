/*
 * Passes the controller's hit on to the struck body, with a push along the flight direction.
 */
#include "game/weapons/BulletNormal.h"

#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/weapons/BulletController.h"

namespace sb {

void BulletNormal::Awake() {
  _bulletController = GetComponent<BulletController>();
  if (_bulletController)
    onStop_ = _bulletController->onStop.Subscribe([this](const eng::RaycastHit2D& h, eng::Vec2 d) { OnStop(h, d); });
}

void BulletNormal::OnStop(const eng::RaycastHit2D& hit, eng::Vec2 direction) {
  BulletController* c = _bulletController.get();
  // A flight that ran out of time, or a struck collider without a rigidbody, yields no body and so
  // no damage.
  eng::Rigidbody2D* body = hit ? hit.rigidbody() : nullptr;
  if (!c || !body) return;
  // Looked up on the body's object, whereas the splash looks on the collider's.
  if (auto* target = body->gameObject()->GetComponent<IDamageable>())
    target->Damage(c->HitOf(eng::Vec3(direction * c->force, 0), eng::Vec3(hit.point, 0)));
}

}  // namespace sb

using sb::BulletNormal;
SB_COMPONENT(BulletNormal)
