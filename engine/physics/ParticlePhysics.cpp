// Particles meet the physics world here: the render room asks, for each particle's move
// in a step, which collider the segment crosses first. Only scenes that already have a
// physics world answer; asking must not make one, or every effect in a scene without
// physics would grow an empty world.
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

namespace {

// Particles pass through triggers: a pickup's or a zone's trigger is no surface.
bool CrossedCollider(Scene& scene, Vec2 from, Vec2 to, LayerMask mask, ParticleRayHit& out) {
  if (!scene.GetSystem<PhysicsWorld>()) return false;
  Vec2 d = to - from;
  float length = d.Length();
  if (!(length > 0)) return false;
  RaycastHit2D hit = Physics2D::Raycast(from, d / length, length, mask, false, &scene);
  if (!hit || !hit.gameObject()) return false;
  out.object = hit.gameObject();
  out.point = hit.point;
  out.normal = hit.normal;
  out.fraction = hit.fraction;
  return true;
}

// The engine library is linked whole, so this runs in every program that has physics.
[[maybe_unused]] const bool installed = [] {
  SetParticleCollisionQuery(CrossedCollider);
  return true;
}();

}  // namespace

}  // namespace eng
