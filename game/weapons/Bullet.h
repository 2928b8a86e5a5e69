#pragma once
// The projectile of the bullet guns. It sweeps a circle along the path of each physics
// step, so fast shots cannot slip through thin bodies, and never hits its shooter.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/CameraRig.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Hit.h"

namespace sb {

class SpiderController;

class Bullet : public eng::Behaviour {
 public:
  static constexpr float kLifetime = 5;

  float damage = 1;
  eng::LayerMask playerLayerMask;
  eng::LayerMask worldLayerMask;
  float playerScanRadius = 0;
  float AOERadius = 0;
  float power = 0;
  eng::Ref<eng::Object> impactEffect;  // template
  // A weak handle: a shooter may die and go while its shots still fly.
  eng::Ref<SpiderController> shooter;
  std::string family;  // the firing weapon's, for whoever tallies hits
  eng::Ref<eng::CameraImpulseSource> _impulseSource;  // on the same object, found at creation
  eng::Vec3 _lastPosition;
  eng::Ref<eng::Rigidbody2D> _body;
  bool canDealDamage = true;
  eng::Ref<eng::Object> effectHolder;  // the trail
  float spawnTime = 0;
  bool check = true;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  virtual eng::RaycastHit2D CheckForCollisions(eng::Vec2& direction);
  virtual void StopProjectile(const eng::RaycastHit2D& hit);
  virtual void DamageAOE();
  virtual void TryDoDamage(const eng::RaycastHit2D& hit, eng::Vec2 direction);
  // The shot's hit with this push at this point.
  Hit HitOf(eng::Vec3 force, eng::Vec3 point) const;

 protected:
  // The sweep's first hit from the last position to the present one.
  eng::RaycastHit2D Sweep(float radius, eng::LayerMask mask, eng::Vec2& direction, bool includeTriggers = true) const;
  // Whether this body belongs to the shooter's creature (never when there is no creature).
  bool IsShooters(const eng::Rigidbody2D* body) const;
};

}  // namespace sb
