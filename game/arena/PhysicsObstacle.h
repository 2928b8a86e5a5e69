#pragma once
// A loose physical object of the arena (a crate): hits and pushes only move it; a kill
// zone dissolves it unless it is indestructible.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shared/Interfaces.h"

namespace sb {

class PhaseInEffect;

class PhysicsObstacle : public eng::Behaviour, public IDamageable, public IDisintegrateable {
 public:
  static constexpr const char* kDeleteCall = "Delete";
  static constexpr const char* kTracker = "Tracker";
  static constexpr float kDissolveSpeed = 4;
  static constexpr float kDeleteAfter = 0.8f;

  eng::Ref<eng::Object> rootObject;  // what goes when the obstacle is gone; none: its own object
  bool indestructible = false;
  PhaseInEffect* _phaseInEffect = nullptr;   // found at start
  eng::Rigidbody2D* _rigidbody2D = nullptr;  // found at start

  void Fields(eng::FieldVisitor& v) override {
    v("rootObject", rootObject);
    v("indestructible", indestructible);
  }
  void Start() override;

  // Both only push it: the damage of a hit is not read.
  void Impact(const Hit& hit) override { Push(hit); }
  void Damage(const Hit& hit) override { Push(hit); }
  SpiderController* Spider() override { return nullptr; }
  bool IsMain() override { return true; }
  // Dissolves it and deletes it 0.8 s later; asked again while that runs (a kill zone asks
  // in every step it stays), it changes nothing.
  void Disintegrate(bool isStatic) override;
  bool IsDisintegrating() const { return disintegrating_; }

 private:
  bool disintegrating_ = false;
  void Push(const Hit& hit);
  void Delete();
  void FindParts();
};

}  // namespace sb
