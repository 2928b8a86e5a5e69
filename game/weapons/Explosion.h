#pragma once
// The blast a rocket, a grenade or a mine leaves behind: one damage pass over everything
// in reach, then pushes for a short while. It spares nobody, its maker included.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/CameraRig.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Hit.h"

namespace sb {

class SpiderController;

class Explosion : public eng::Behaviour {
 public:
  static constexpr float kArmDelay = 0.02f;
  static constexpr float kMaxPushFactor = 100;

  float damage = 1;
  eng::Ref<eng::Object> explosionEffect;  // template
  float destroyAfter = 0;
  float knockBackTime = 0;
  eng::LayerMask layers;
  float damageRadius = 0;
  float knockBackRadius = 0;
  float knockBackStrength = 0;
  float _destroyAt = 0, _knockbackTill = 0;
  eng::Ref<SpiderController> firedBy;  // weak: the thrower may be gone before the blast
  std::string family;                  // the weapon's behind it, for whoever tallies hits
  eng::Ref<eng::CameraImpulseSource> _impulseSource;  // on the same object, found at creation
  bool canDealDamage = true;
  float timeExploy = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override { _impulseSource = GetComponent<eng::CameraImpulseSource>(); }
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // The push on a collider whose point nearest the centre is `closest`: inversely with
  // the distance (1 at the knock-back radius, at most 100), none at the centre itself.
  static eng::Vec2 Push(eng::Vec2 centre, eng::Vec2 closest, float knockBackRadius, float knockBackStrength);

 private:
  void Passes();
  // The blast as it reaches a collider: a hurting hit, or only its push.
  Hit HitAt(eng::Vec2 centre, eng::Vec2 closest, bool hurts) const;
};

}  // namespace sb
