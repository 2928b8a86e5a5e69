#pragma once
// A fixed beam fired along the turret's down: it ends on the first thing in its mask it
// meets and burns whatever there can be hurt. It burns in every physics step, at the
// damage a frame of a 60-frame second would deal, so a hit costs the same at any
// refresh rate.
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class LaserTurret : public eng::Behaviour {
 public:
  static constexpr float kReach = 1000;
  static constexpr float kPush = 400;
  // The frame rate the damage is given for.
  static constexpr float kFramesPerSecond = 60;

  float damage = 10;  // per frame of a 60-frame second on the target
  eng::LayerMask hitLayerMask;
  eng::Ref<eng::LineRenderer> laserbeam;
  eng::Ref<eng::Object> startRaycastPoint;
  eng::Ref<eng::Object> endLaser;  // moved to where the beam ends
  float maxLaserDistance = 300;   // the beam's length when it meets nothing
  bool isStart = false;           // on from creation; nothing turns it off
  eng::Ref<eng::ParticleSystem> lineFX;
  eng::Ref<eng::Light2D> light;

  void Fields(eng::FieldVisitor& v) override {
    v("damage", damage);
    v("hitLayerMask", hitLayerMask);
    v("laserbeam", laserbeam);
    v("startRaycastPoint", startRaycastPoint);
    v("endLaser", endLaser);
    v("maxLaserDistance", maxLaserDistance);
    v("lineFX", lineFX);
    v("light", light);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

  // The damage of one physics step on a target in the beam.
  float DamagePerStep() const;
  // Where the beam runs now; false while it is off.
  bool Beam(eng::Vec2& from, eng::Vec2& to) const;

 private:
  eng::Vec2 BeamStart() const;
  void Show(bool on);
};

}  // namespace sb
