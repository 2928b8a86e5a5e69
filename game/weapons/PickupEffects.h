#pragma once
// The marker of a loose weapon: a coloured indicator while it can be taken, and a
// braking spin while a dropped weapon falls into the arena.
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class Weapon;

class PickupEffects : public eng::Behaviour {
 public:
  static constexpr float kSpinTorque = 20;
  static constexpr float kMaxSpin = 100;

  eng::Color particleColor = eng::Color::White();
  eng::Ref<eng::ParticleSystem> particleIndicator, particleFloat;
  float floatForce = 0;
  eng::Ref<Weapon> weapon;
  eng::Ref<eng::Object> indicatorPosition;
  bool _floatWeapon = true;
  eng::Ref<eng::Rigidbody2D> _weaponRb;
  bool _startedSpinning = false;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void StopFloat();
};

}  // namespace sb
