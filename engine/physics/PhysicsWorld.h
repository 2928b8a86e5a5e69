#pragma once
// The physics of one scene: a Box2D world beside the scene's objects. Each fixed step it
// takes in hand-made moves, steps, writes the bodies' poses back into the transforms and
// then reports the contacts it recorded during the step.
#include <memory>

#include "engine/core/Scene.h"

namespace eng {

class Rigidbody2D;
class Collider2D;
class Joint2D;

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The scene's world, made when first asked for.
  static PhysicsWorld& Of(Scene& scene);
  // The current scene's world; nullptr when no scene is current.
  static PhysicsWorld* Current();

  void OnFixedStep() override;
  void OnComponentGone(Component* c) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  int velocityIterations = 8;
  int positionIterations = 3;
  // Box2D adds a step's gravity to the velocity before it moves a body, so a free fall
  // overshoots g t^2 / 2 by one step in n (2 % after 1 s). Bodies in free flight (no
  // joint, no touching contact) instead take half their gravity before the step and half
  // after it, which follows the parabola exactly; everything that rests or hangs keeps
  // Box2D's own order, so sleeping and stacking are untouched.
  bool exactFreeFlight = true;

  // Stepping without the scene (benchmarks): the same work as one fixed step.
  void Step(float dt);
  // Refilters every collider, after the layer collision matrix changed.
  void RefilterAll();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
