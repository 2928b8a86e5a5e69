#include "game/arena/JumpPad.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(JumpPad)

namespace {
bool OnIgnoredLayer(const eng::Collider2D& c) {
  static const char* kIgnored[] = {"Weapon", "Pickup", "EnergyField"};
  for (const char* name : kIgnored)
    if (c.layer() == eng::Layers::NameToLayer(name)) return true;
  return false;
}
}  // namespace

bool JumpPad::Push(eng::Collider2D* other) {
  if (!other || other->isTrigger || eng::Time::time() < _readyAt) return false;
  if (OnIgnoredLayer(*other)) return false;
  auto* target = other->gameObject()->GetComponent<IDamageable>();
  if (!target || !target->IsMain()) return false;
  // A main part without a body of its own has nothing to launch: it is passed by, and the
  // pad stays ready for the next one.
  eng::Rigidbody2D* body = other->attachedRigidbody();
  if (!body) return false;
  body->SetVelocity({});
  AttachTrail(*other->gameObject());
  Hit push;
  push.force = eng::Vec3(transform()->up() * force, 0);
  push.point = eng::Vec3(body->position(), 0);
  target->Impact(push);
  if (auto* shake = impulseSource.get()) shake->GenerateImpulse();
  if (auto* s = jumpAudio.get()) s->Play();
  _readyAt = eng::Time::time() + kReloadTime;
  return true;
}

// The trail rides along with the body and goes once its particles have played out: one
// copy per launch, never kept.
void JumpPad::AttachTrail(eng::Object& target) {
  eng::ParticleSystem* tmpl = trailParticles.get();
  if (!tmpl) return;
  eng::ParticleSystem* trail =
      scene()->Instantiate(tmpl, target.transform.position(), transform()->rotation(), &target.transform);
  if (!trail) return;
  trail->main.looping = false;
  trail->main.stopAction = eng::ParticleStopAction::Destroy;
  trail->Play();
}

}  // namespace sb
