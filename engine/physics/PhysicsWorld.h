#pragma once
// The physics of one scene: a Box2D world beside the scene's objects. Each fixed step it
// takes in hand-made moves, steps, writes the bodies' poses back into the transforms and
// then reports the contacts it recorded during the step.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace eng {

class Rigidbody2D;
class Collider2D;
class Joint2D;

// What a world starts with (LoadPhysicsSettings reads them from content/physics.json).
struct PhysicsSettings {
  // Row a holds bit b when layers a and b collide (kept symmetric); all collide at first.
  std::array<uint32_t, 32> layerMatrix;
  // Real gravity at 10 units per metre; content usually sets the game's own.
  Vec2 gravity{0, -98.1f};
  // The layers the settings name as the arena's ground ("groundLayers"); 0 when none.
  uint32_t groundLayers = 0;
  PhysicsSettings() { layerMatrix.fill(0xffffffffu); }
};
// The settings last loaded; the defaults above before any were.
const PhysicsSettings& LoadedPhysicsSettings();

class PhysicsWorld : public SceneSystem {
 public:
  // The world keeps its own copy of the settings: what is changed in it stays in it.
  explicit PhysicsWorld(const PhysicsSettings& settings = LoadedPhysicsSettings());
  ~PhysicsWorld() override;

  // The scene's world, made when first asked for.
  static PhysicsWorld& Of(Scene& scene);
  // The current scene's world; nullptr when no scene is current.
  static PhysicsWorld* Current();

  void OnFixedStep() override;
  void OnComponentGone(Component* c) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  // The layers its settings name as the arena's ground; empty when they name none.
  LayerMask groundLayers() const;

  // This world's layer collision matrix (symmetric). Changes refilter its colliders.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  LayerMask GetLayerCollisionMask(int layer) const;
  // Every layer collides with every other again.
  void ResetLayerCollisions();

  // Moves on whenever what a query of this world sees may have changed: a step, a shape
  // made or removed, a body placed by hand (see Physics2D::WorldGeneration).
  uint64_t generation() const;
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
  // While on, the wall time spent inside Box2D's own step is summed in box2dSeconds, for
  // benchmarks that compare the whole game's time with it. Two clock reads a step.
  bool timeBox2d = false;
  double box2dSeconds = 0;
  // Refilters every collider, after the layer collision matrix changed.
  void RefilterAll();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
