#pragma once
// The physics room's public face: world queries against layer masks, the layer collision
// matrix, gravity and per-pair ignoring. Each scene's world keeps its own matrix and
// gravity; these act on the current scene's world unless they are given a scene. Every
// value is in game units and degrees.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

class Scene;

// Reads layer names, the collision matrix and the default gravity from a JSON file:
//   { "layers": ["Default", "World", ...],
//     "collisionMatrix": { "WorldOnly": ["World", ...] },   // rows for some layers
//     "gravity": [0, -250],
//     "groundLayers": ["World", ...],                       // optional
//     "worldBound": 100000 }                                // optional
// A pair of layers collides unless one of them has a row that leaves the other out.
// Queries whose mask holds ground layers only search a tree of those layers' shapes alone
// (the same answers, found without walking past every creature's limbs).
// Worlds made afterwards start from these (LoadedPhysicsSettings); a world already made
// keeps its own. A malformed file changes nothing and is reported (file, JSON path,
// fault) through the log and `error`; returns false then.
bool LoadPhysicsSettings(const std::string& path, std::string* error = nullptr);

class Physics2D {
 public:
  static constexpr float kInfinity = 1e30f;

  // How far from the origin anything of a world may lie, in units ("worldBound" of the
  // layer settings). Arenas measure hundreds of units; far beyond the bound, floats lose
  // the precision that way points and Box2D need, so outlines, colliders and stages that
  // reach past it are refused where they are read or built.
  // The bound is a property of the content rather than of one world: readers check
  // against it before any world is made.
  static constexpr float kDefaultWorldBound = PhysicsSettings::kDefaultWorldBound;
  static constexpr float kMaxWorldBound = 1000000;
  static float WorldBound();
  // Finite and within the bound on both axes.
  static bool InWorld(Vec2 p);

  // Gravity of the current scene's world, and the one new worlds start with.
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static Vec2 defaultGravity();

  // The current scene's layer collision matrix (PhysicsWorld has the same for a given
  // world). With no scene current the readers answer from the loaded settings.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static LayerMask GetLayerCollisionMask(int layer);
  // Every layer collides with every other again.
  static void ResetLayerCollisions();

  // Contacts between exactly these two colliders stop (or start again).
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

  // First hit along the ray; a ray that starts inside a collider hits it at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              LayerMask mask = LayerMask::Everything(), bool includeTriggers = true,
                              Scene* scene = nullptr);
  // Every collider along the ray once, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              bool includeTriggers = true, Scene* scene = nullptr);
  // A circle swept along the direction; one already overlapping at the start hits at 0.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                 LayerMask mask = LayerMask::Everything(), bool includeTriggers = true,
                                 Scene* scene = nullptr);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kInfinity,
                                                 LayerMask mask = LayerMask::Everything(),
                                                 bool includeTriggers = true, Scene* scene = nullptr);

  static Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask = LayerMask::Everything(),
                                   bool includeTriggers = true, Scene* scene = nullptr);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   LayerMask mask = LayerMask::Everything(),
                                                   bool includeTriggers = true, Scene* scene = nullptr);
  // Fills at most results.size() colliders; returns how many.
  static int OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                   LayerMask mask = LayerMask::Everything(), bool includeTriggers = true,
                                   Scene* scene = nullptr);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything(),
                                  bool includeTriggers = true, Scene* scene = nullptr);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::Everything(),
                                                  bool includeTriggers = true, Scene* scene = nullptr);

  // The current scene's world's count, which moves on whenever what a query sees may
  // have changed: a step, a shape made or removed, a body placed by hand. While it stands
  // still, the same query gives the same answer, so a caller may keep one instead of
  // asking again. 0 when the current scene has no world.
  static uint64_t WorldGeneration();
};

}  // namespace eng
