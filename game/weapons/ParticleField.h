/*
 * Holds the size, force and brightness state of one blade's glow, which its owner drives through
 * Resize, ChangeColor and the force methods.
 */
#pragma once
// The glowing particles of an energy blade, with its light and its force field.
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ForceField.h"

namespace sb {

class ParticleField : public eng::Behaviour {
 public:
  // Largest change of light intensity in one physics step.
  static constexpr float kLightStep = 0.2f;

  // The force in effect: the base plus the latest extra.
  float force = 0;
  // Particles per second for each unit of blade area, and also the lowest rate a resize can set.
  int particleEmissionRate = 10;
  eng::Ref<ForceField> forceField;
  eng::Vec2 _size{1, 1};
  eng::Ref<eng::Light2D> _light2D;
  eng::Ref<eng::ParticleSystem> _particleSystem;
  float _baseForce = 0;
  // Brightness the light has at the base force, read from the light itself by Find.
  float _baseLightIntensity = 1;

  void Fields(eng::FieldVisitor& v) override {
    v("force", force);
    v("particleEmissionRate", particleEmissionRate);
    v("forceField", forceField);
  }
  void Awake() override;
  void FixedUpdate() override;

  void Resize(eng::Vec2 size);
  void ChangeColor(eng::Color color);
  eng::Vec2 GetSize() const { return _size; }
  void SetBaseForce(float newForce);
  void ModifyForce(float extraForce);
  void ResetForce();
  bool IsOn() const { return gameObject()->activeSelf(); }
  void SetOn(bool on);

 private:
  // Can be called repeatedly; after the first call it does nothing.
  void Find();
  bool found_ = false;
};

}  // namespace sb
