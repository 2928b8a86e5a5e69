#pragma once
// Armed with fire and thrown: sticks where it lands, goes live after a delay, and blows
// up shortly after a creature comes near.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Weapon.h"

namespace sb {

class Mine : public Weapon {
 public:
  static constexpr const char* kActivate = "Activate";

  eng::Ref<eng::Object> explosion;  // an Explosion template
  eng::Ref<eng::Object> lights;
  float armedBlinkInterval = 0.5f, triggeredBlinkInterval = 0.1f;
  float armTime = 1;
  float explodeDelay = 0.3f;
  eng::Ref<eng::Collider2D> triggerCollider;
  eng::LayerMask triggerOnLayers;
  eng::Ref<eng::AudioSource> activateSound, activeBeep, triggerBeep, stuckSound;
  bool _armed = false, _active = false, _triggered = false;
  float _timeToExplode = 0, _timeToBlink = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  float accurate() const override { return 100; }
  int MAXAmmo() const override { return 1; }
  void Use(bool fire) override;
  void Impact(const Hit& hit) override;
  void Damage(const Hit& hit) override;
  void Disintegrate(bool isStatic) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Explode();
  void Activate();
  bool IsStuck() const { return stuck_; }

 private:
  void Arm();
  void Trigger();
  bool exploded_ = false;
  bool stuck_ = false;
};

}  // namespace sb
