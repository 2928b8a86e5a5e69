#include "game/arena/PhysicsObstacle.h"

#include "engine/core/Scene.h"
#include "game/creature/PhaseInEffect.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PhysicsObstacle)

void PhysicsObstacle::Start() { FindParts(); }

// Asked before it has started (hit in its first frame), it looks for its parts then.
void PhysicsObstacle::FindParts() {
  if (!_rigidbody2D) _rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (!_phaseInEffect) _phaseInEffect = GetComponent<PhaseInEffect>();
}

void PhysicsObstacle::Push(const Hit& hit) {
  FindParts();
  if (_rigidbody2D) _rigidbody2D->AddForceAtPosition(hit.force.xy(), hit.point.xy(), eng::ForceMode2D::Impulse);
}

void PhysicsObstacle::Disintegrate(bool) {
  if (indestructible || disintegrating_) return;
  disintegrating_ = true;
  FindParts();
  if (_phaseInEffect && !_phaseInEffect->IsDissolving()) _phaseInEffect->StartDissolve(kDissolveSpeed);
  if (_rigidbody2D) _rigidbody2D->SetBodyType(eng::RigidbodyType2D::Static);
  Invoke(kDeleteCall, kDeleteAfter, [this] { Delete(); });
}

void PhysicsObstacle::Delete() {
  // A tracker riding on the obstacle belongs to someone else: it is set down first.
  if (eng::Object* tracker = gameObject()->FindChild(kTracker)) tracker->transform.SetParent(nullptr);
  scene()->Destroy(rootObject ? rootObject.get() : gameObject());
}

}  // namespace sb
