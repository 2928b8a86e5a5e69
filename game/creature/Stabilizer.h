#pragma once
// Keeps a creature's main body hovering over the nearest surface, turned to face away
// from it, moving with the ground under it and within its speed limits. The nearest
// world collider in any direction is the ground, so walls and ceilings are ground too.
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"

namespace sb {

class SpiderController;

class Stabilizer : public eng::Behaviour {
 public:
  SpiderController* _spiderController = nullptr;  // found; dies with us
  eng::Ref<eng::Rigidbody2D> body;
  eng::LayerMask worldLayers;
  float groundedCheckRadius = 20;
  float targetHeight = 8;
  float heightOffsetTolerance = 3;
  float drownForce = 20000;
  float groundMaxVelocity = 80;
  float airMaxVelocity = 400;
  float maxIdleVelocity = 10;
  float idleStabilizeForce = 6000;
  bool grounded = false;
  bool stopping = false;
  bool stopped = false;
  float gravityScaleOnGround = 0;
  float gravitiyScaleMidAir = 1;
  float rotationForce = 10;
  eng::Vec2 closestGroundDirection;
  eng::Vec2 lookDirection;
  float currentRotationOffset = 0;
  eng::Ref<eng::Object> groundTracker;
  eng::Vec2 velocityRelativeToGround;
  eng::Ref<eng::Rigidbody2D> _groundTrackerRb;
  float _groundedTimeout = 0;
  eng::Ref<eng::Collider2D> _lastClosestGroundCollider;
  float _heightFromGround = 0;
  eng::Ref<eng::Rigidbody2D> _groundRigidBody;
  bool _stunned = false;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  void DisableGroundedForTime(float timeout);
  void SetMidAirGravity();
  eng::Vec3 GetGroundVelocity() const;
  float heightFromGround() const { return _heightFromGround; }

 private:
  bool CheckGrounded();
  void FixRotation(eng::Vec2 direction, float force);
  void TrackGround();
  void LimitGroundVelocity();
  void LimitAirVelocity();
  void StickToGround();
};

}  // namespace sb
