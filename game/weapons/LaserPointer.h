#pragma once
// The thin aiming laser a held gun shows: from its origin along the origin's up axis to
// the first thing on its layers, or its full length.
#include "engine/render/LineRenderer.h"
#include "game/weapons/Weapon.h"

namespace sb {

class LaserPointer : public eng::Behaviour {
 public:
  eng::LayerMask layerMask;
  eng::Ref<eng::Object> origin;
  float maxDistance = 100;
  eng::Ref<eng::LineRenderer> _lineRenderer;
  eng::Vec2 _targetCoordinates;

  void Fields(eng::FieldVisitor& v) override {
    v("layerMask", layerMask);
    v("origin", origin);
    v("maxDistance", maxDistance);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The frame's aim, taken in Update; the ray for its reach is cast only when the line
  // is drawn, as nothing but the picture needs it.
  bool aimPending_ = false;
  eng::Vec2 aimStart_, aimDirection_;
  void Reach();
  // The last ray's question: a frame drawn without a physics step in between, from a gun
  // that has not moved, asks it again, and the world has not changed
  // (Physics2D::WorldGeneration).
  uint64_t rayGeneration_ = 0;  // 0: none yet
  eng::Vec2 rayStart_, rayDirection_;
  float rayDistance_ = 0;
  uint32_t rayMask_ = 0;
};

}  // namespace sb
