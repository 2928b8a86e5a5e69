#pragma once
// The computer creature's legs: turns the AI's orders (go to a point, keep away from a
// creature, wander, jump, swing) into the two inputs a creature understands, a movement
// direction and the jump button. It has no map of the arena: every step it looks at the
// ground under the creature and the ground nearest the target and picks a move.
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "game/ai/AiOrders.h"

namespace sb {

class SpiderController;
class SpiderBrain;
class WorldGround;

class SpiderMoveHelper : public eng::Behaviour {
 public:
  static constexpr float kStandingRadius = 30;  // the creature's own ground query
  static constexpr float kTargetGroundRadius = 40;
  static constexpr float kArrived = 5;
  static constexpr float kStepBack = 10;
  static constexpr float kSurfaceMargin = 1;  // of a target point on a ground's surface
  static constexpr float kFleeGroundRadius = 200;
  static constexpr float kFleeDistance = 100;
  static constexpr float kWanderGroundRadius = 20;
  static constexpr float kJumpSteer = 0.3f;
  // A jump whose way off the ground turns this far from the target (the cosine) goes back.
  static constexpr float kJumpsBack = -0.5f;
  // A swing ends when the creature lands; one whose line holds it off the ground this
  // long ends anyway, so the planner cannot hang forever under a ceiling.
  static constexpr float kLongestSwing = 6;
  // Walking this long without getting this far ends in a hop towards the target.
  static constexpr float kStallTime = 2;
  static constexpr float kStallDistance = 8;
  // A stall behind ground that stands up between the creature and its target (a pillar,
  // a tall box) sends the walk over that ground's top for a while before going on.
  static constexpr float kDetourAbove = 25;
  static constexpr float kWidestDetour = 200;
  static constexpr float kDetourReached = 25;
  static constexpr float kLongestDetour = 15;
  // The arena's kill zones and turret beams are kept this far from the body; a step, a
  // jump or a swing that would bring it nearer is not taken.
  static constexpr float kHazardMargin = 24;
  static constexpr float kHazardLookahead = 16;
  // How long a walking body takes to come to rest once braked.
  static constexpr float kHazardBrakeTime = 0.5f;
  static constexpr float kLeapReach = 70;

  eng::LayerMask worldLayerMask;
  SpiderController* _spiderController = nullptr;
  SpiderBrain* _spiderBrain = nullptr;
  bool moveQueue = false;
  eng::Vec2 TargetMovePosition;
  eng::Collider2D* StandingGround = nullptr;   // refreshed every step; none in the air
  eng::Collider2D* TargetMoveGround = nullptr; // nearest the target, refreshed every step
  eng::Vec2 RealStandingPositionInGround;
  eng::Vec2 RealTargetMovePositionInGround;
  eng::Vec2 VectorMove;
  float DistanceToMove = 0;
  float angleErrorWebMaker = 30;
  float webMakerCooldown = 5;
  float lastTimeWebMaker = -1e9f;  // no swing yet: the first one is free
  bool jumpQueue = false;
  bool webMakerQueue = false;
  // Not owned; none for a computer creature.
  const AiOrders* orders = nullptr;

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // Orders.
  void SetMoveTarget(bool isMove, eng::Vec2 worldPosition);
  void MoveToTarget(eng::Vec2 worldPos, float distance);
  void KeepRangeWithTarget(SpiderController* spider, float distance);
  void RandomMove();
  // Manoeuvres.
  void Jump(eng::Vec2 value);
  void WebMaker(eng::Vec2 value);

  void SetAIDifficult(int level);

  bool IsActive() const;
  // Whether going from the body along `direction` for `reach` would come too near a kill
  // zone or a beam.
  bool Endangers(eng::Vec2 direction, float reach) const;
  // The way points of a ground collider, when it has them.
  static WorldGround* WayPointsOf(const eng::Collider2D* ground);

 private:
  void Move(eng::Vec2 value);
  // The move with the arena's hazards kept off: out of one first, never into one.
  eng::Vec2 KeepOffHazards(eng::Vec2 value) const;
  void PressJump(bool isPress);
  void WalkAlongGround();
  bool HopWhenStalled(eng::Vec2 p);
  bool StartDetour(eng::Vec2 p);
  void Steer(eng::Vec2 p);
  bool detouring_ = false;
  eng::Vec2 detourGoal_;
  float detourUntil_ = 0;
  eng::Vec2 stallSample_;
  float stallSampleAt_ = -1e9f;
  int stalls_ = 0;
  eng::Sequence JumpSequence(eng::Vec2 value);
  eng::Sequence WebMakerSequence(eng::Vec2 value);
};

}  // namespace sb
