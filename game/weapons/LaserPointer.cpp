/*
 * Splits aiming in two: Update notes where the origin is and points, and Reach, which the line
 * renderer calls before drawing, turns that into an end point. `aimPending_` links them, so Reach
 * works at most once per Update. The ray is cast again only when its inputs or the physics world
 * have changed.
 */
#include "game/weapons/LaserPointer.h"

#include "engine/physics/Physics2D.h"
#include "game/shared/Singleton.h"

namespace sb {

void LaserPointer::Start() {
  _lineRenderer = GetComponent<eng::LineRenderer>();
  if (auto* line = _lineRenderer.get()) line->beforeDraw.fn = [this] { Reach(); };
}

void LaserPointer::OnDestroy() {
  // The callback holds `this`, so it must not stay in a renderer that outlives this component.
  if (auto* line = _lineRenderer.get()) line->beforeDraw.fn = nullptr;
}

void LaserPointer::Update() {
  const eng::Transform* from = origin ? &origin->transform : transform();
  aimStart_ = from->position().xy();
  aimDirection_ = from->up();
  aimPending_ = true;
  if (!_lineRenderer) Reach();  // nothing draws it: the reach is still kept up to date
}

void LaserPointer::Reach() {
  if (!aimPending_) return;
  aimPending_ = false;
  const eng::Vec2 start = aimStart_, dir = aimDirection_;
  const uint64_t now = eng::Physics2D::WorldGeneration();
  if (now != rayGeneration_ || start != rayStart_ || dir != rayDirection_ || maxDistance != rayDistance_ ||
      layerMask.value != rayMask_) {
    // Triggers (pick-up zones, mine sensors) would stop the laser in thin air.
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(start, dir, maxDistance, layerMask, false);
    // A miss ends at full length, 100 units ahead by default.
    _targetCoordinates = hit ? hit.point : start + dir * maxDistance;
    rayGeneration_ = now;
    rayStart_ = start;
    rayDirection_ = dir;
    rayDistance_ = maxDistance;
    rayMask_ = layerMask.value;
  }
  // The end point above is kept current even without a line to draw.
  if (!_lineRenderer) return;
  _lineRenderer->useWorldSpace = true;
  _lineRenderer->SetPositionCount(2);
  _lineRenderer->SetPosition(0, eng::Vec3(start, 0));
  _lineRenderer->SetPosition(1, eng::Vec3(_targetCoordinates, 0));
}

}  // namespace sb

using sb::LaserPointer;
SB_COMPONENT(LaserPointer)
