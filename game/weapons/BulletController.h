#pragma once
// A projectile built from parts: this sweeps and stops; the add-ons on the same object
// (mover, direct hit, splash, acceleration) act when it stops or every step.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/CameraRig.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Hit.h"

namespace sb {

class SpiderController;

class BulletController : public eng::Behaviour {
 public:
  static constexpr float kFlightTime = 2;
  static constexpr float kLingerAfterStop = 1;

  float force = 0;
  eng::Ref<eng::Object> effectHolder;
  eng::Ref<eng::Object> hitParticle;  // template
  eng::LayerMask worldLayerMask;
  float scanRadius = 0;
  float damage = 1;
  eng::Ref<SpiderController> shooter;  // weak: the shooter may be gone before the shot
  std::string family;                  // the firing weapon's, for whoever tallies hits
  eng::Ref<eng::CameraImpulseSource> _impulseSource;
  eng::Vec3 _lastPosition;
  eng::Ref<eng::Rigidbody2D> _body;
  float spawnTime = 0;
  bool stop = true;  // until it is made in a scene
  eng::Event<const eng::RaycastHit2D&, eng::Vec2> onStop;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Once: stays at the hit (or where it is without one) and goes a second later.
  void Stop(const eng::RaycastHit2D& hit, eng::Vec2 direction);
  // The shot's hit with this push at this point, for the behaviours that deal it.
  Hit HitOf(eng::Vec3 push, eng::Vec3 point) const;
};

}  // namespace sb
