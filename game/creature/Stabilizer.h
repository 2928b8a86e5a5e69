#pragma once
// Keeps a creature's main body hovering over the nearest surface, turned to face away
// from it, moving with the ground under it and within its speed limits. The nearest
// world collider in any direction is the ground, so walls and ceilings are ground too.
#include <array>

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

  // What the grounded check saw round the body: every collider on worldLayers overlapping
  // the check circle, in the order the world reported them, with the closest point of
  // each solid one. The creature's other parts ask about the same spot later in the
  // step; the scan answers for them while FreshScan hands it out.
  // The collider of `found` other than `ignore` that comes nearest `from` (by
  // `closestOf(i)`, the point of found[i] nearest it): the first of equals, as the world
  // reported them. `alone` when no other one is exactly as near: a wider query may report
  // equals in another order.
  struct GroundPick {
    eng::Collider2D* ground = nullptr;
    eng::Vec2 closest;
    float distance = 0;
    bool alone = true;
  };
  template <class ClosestOf>
  static GroundPick PickNearest(int count, eng::Collider2D* const* found, eng::Vec2 from,
                                const eng::Collider2D* ignore, ClosestOf&& closestOf) {
    GroundPick n;
    n.closest = from;
    for (int i = 0; i < count; ++i) {
      if (found[i] == ignore) continue;
      eng::Vec2 q = closestOf(i);
      float d = (q - from).Length();
      if (!n.ground || d < n.distance) n = {found[i], q, d, true};
      else if (d == n.distance) n.alone = false;
    }
    return n;
  }

  struct GroundScan {
    static constexpr size_t kCapacity = 10;
    uint64_t generation = 0;  // Physics2D::WorldGeneration of the check; 0: none
    eng::Vec2 from;
    float radius = 0;
    uint32_t mask = 0;
    int count = 0;
    std::array<eng::Collider2D*, kCapacity> colliders{};
    std::array<eng::Vec2, kCapacity> closest{};  // left unset for triggers
    // Fewer than the buffer holds: no overlapping collider was left out.
    bool complete() const { return count < static_cast<int>(kCapacity); }
    // Where collider i comes nearest `from`.
    eng::Vec2 ClosestOf(int i) const;
    // The collider other than `ignore` nearest `from`, as a nearest-collider query round
    // `from` within `within` would pick it: true only when it is alone at its distance
    // and well inside both circles, so nothing the scan left out can come nearer.
    bool Nearest(float within, const eng::Collider2D* ignore, eng::Collider2D*& ground, eng::Vec2& closest) const;
    // No collider comes within `distance` of `from`, by a clear margin.
    bool NothingWithin(float distance) const { return NoneWithin(distance, false); }
    // No collider within `distance` of `from` has a body of its own to push.
    bool NoBodyWithin(float distance) const { return NoneWithin(distance, true); }
    bool NoneWithin(float distance, bool onlyWithBody) const;
  };
  // The scan, when it was taken at `from` against `mask` in the world as it stands and
  // holds everything that overlapped; nullptr otherwise.
  const GroundScan* FreshScan(eng::Vec2 from, eng::LayerMask mask) const;

  void DisableGroundedForTime(float timeout);
  void SetMidAirGravity();
  eng::Vec3 GetGroundVelocity() const;
  float heightFromGround() const { return _heightFromGround; }

 private:
  GroundScan scan_;
  bool trackerUnseen_ = false;  // the ground tracker has no collider for a query to meet
  bool CheckGrounded();
  void FixRotation(eng::Vec2 direction, float force);
  void TrackGround();
  void LimitGroundVelocity();
  void LimitAirVelocity();
  void StickToGround();
};

}  // namespace sb
