/*
 * Listens for the stop of the controller on the same object, then deals the shot's hit to each
 * damageable collider in a circle round the place where the projectile came to rest. Without a
 * controller it subscribes to nothing and stays idle.
 */
#include "game/weapons/BulletAOE.h"

#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/weapons/BulletController.h"

namespace sb {

void BulletAOE::Awake() {
  _bulletController = GetComponent<BulletController>();
  if (_bulletController)
    onStop_ = _bulletController->onStop.Subscribe([this](const eng::RaycastHit2D& h, eng::Vec2 d) { OnStop(h, d); });
}

void BulletAOE::OnStop(const eng::RaycastHit2D&, eng::Vec2) {
  BulletController* c = _bulletController.get();
  if (!c) return;
  eng::Vec2 here = transform()->position().xy();
  for (eng::Collider2D* col : eng::Physics2D::OverlapCircleAll(here, radius, layerCheck)) {
    auto* target = col->gameObject()->GetComponent<IDamageable>();
    if (!target) continue;
    // The push runs from the centre to the collider's nearest point; its strength does not fall
    // with distance.
    eng::Vec2 push = (col->ClosestPoint(here) - here).Normalized() * c->force;
    target->Damage(c->HitOf(eng::Vec3(push, 0), col->gameObject()->transform.position()));
  }
}

}  // namespace sb

using sb::BulletAOE;
SB_COMPONENT(BulletAOE)
