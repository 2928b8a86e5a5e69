/*
 * Sweeps a circle from the last position to the present one each physics step, and ends the flight
 * at a hit or after kFlightTime. Stop then halts the body, swaps the trail for the hit effect and
 * raises onStop; damage is left to the listeners of that event.
 */
#include "game/weapons/BulletController.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Singleton.h"
#include "game/rules/IWeaponHolder.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void BulletController::Fields(eng::FieldVisitor& v) {
  v("force", force);
  v("effectHolder", effectHolder);
  v("hitParticle", hitParticle);
  v("worldLayerMask", worldLayerMask);
  v("scanRadius", scanRadius);
  v("damage", damage);
}

void BulletController::Awake() {
  _body = GetComponent<eng::Rigidbody2D>();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  spawnTime = eng::Time::time();
  stop = false;
}

// Starting behind the object, against its up direction, makes the first sweep cover what already
// lies at the muzzle.
void BulletController::Start() { _lastPosition = transform()->position() - Vec3(transform()->up(), 0); }

void BulletController::FixedUpdate() {
  if (stop) return;
  if (eng::Time::time() - spawnTime > kFlightTime) {
    // The empty hit tells listeners that nothing was struck; the projectile stops where it is.
    Stop({}, transform()->up());
    return;
  }
  Vec2 from = _lastPosition.xy(), to = transform()->position().xy();
  Vec2 direction = (to - from).Normalized();
  eng::RaycastHit2D hit =
      eng::Physics2D::CircleCast(from, scanRadius, direction, Vec2::Distance(from, to), worldLayerMask);
  // A body of the shooter's creature does not stop the flight. Once the shooter is gone, no hit
  // counts as its own.
  bool own = hit && hit.rigidbody() && shooter && SpiderOf(hit.rigidbody()->gameObject()) == shooter;
  if (hit && !own) {
    if (_impulseSource) _impulseSource->GenerateImpulse();
    Stop(hit, direction);
  }
  _lastPosition = transform()->position();
}

Hit BulletController::HitOf(eng::Vec3 push, eng::Vec3 point) const {
  return Hit::Of(damage).From(shooter.get()).OfFamily(family).Pushing(push).At(point).Tearing();
}

void BulletController::Stop(const eng::RaycastHit2D& hit, Vec2 direction) {
  if (stop) return;
  // Set before the listeners run, so a further call from one of them returns at once.
  stop = true;
  Vec2 at = hit ? hit.point : transform()->position().xy();
  // Must come before onStop, because BulletAOE takes the transform's position as the centre of its
  // splash.
  transform()->SetPosition(at);
  if (_body) {
    _body->SetPosition(at);
    _body->SetVelocity({});
  }
  if (effectHolder) scene()->Destroy(effectHolder.get());
  if (hitParticle) scene()->Instantiate(hitParticle.get(), Vec3(at, 0), transform()->rotation());
  onStop.Invoke(hit, direction);
  scene()->Destroy(gameObject(), kLingerAfterStop);
}

}  // namespace sb

using sb::BulletController;
SB_COMPONENT(BulletController)
