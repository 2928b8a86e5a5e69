#include "game/weapons/LaserPointer.h"

#include "engine/physics/Physics2D.h"
#include "game/shared/Singleton.h"

namespace sb {

void LaserPointer::Start() {
  _lineRenderer = GetComponent<eng::LineRenderer>();
  if (auto* line = _lineRenderer.get()) line->beforeDraw.fn = [this] { Reach(); };
}

void LaserPointer::OnDestroy() {
  if (auto* line = _lineRenderer.get()) line->beforeDraw.fn = nullptr;
}

void LaserPointer::Update() {
  const eng::Transform* from = origin ? &origin->transform : transform();
  _aimStart = from->position().xy();
  _aimDirection = from->up();
  _aimPending = true;
  if (!_lineRenderer) Reach();  // nothing draws it: the reach is still kept up to date
}

void LaserPointer::Reach() {
  if (!_aimPending) return;
  _aimPending = false;
  const eng::Vec2 start = _aimStart, dir = _aimDirection;
  const uint64_t now = eng::Physics2D::WorldGeneration();
  if (now != _rayGeneration || start != _rayStart || dir != _rayDirection || maxDistance != _rayDistance ||
      layerMask.value != _rayMask) {
    // Triggers (pick-up zones, mine sensors) would stop the laser in thin air.
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(start, dir, maxDistance, layerMask, false);
    _targetCoordinates = hit ? hit.point : start + dir * maxDistance;
    _rayGeneration = now;
    _rayStart = start;
    _rayDirection = dir;
    _rayDistance = maxDistance;
    _rayMask = layerMask.value;
  }
  if (!_lineRenderer) return;
  _lineRenderer->useWorldSpace = true;
  _lineRenderer->SetPositionCount(2);
  _lineRenderer->SetPosition(0, eng::Vec3(start, 0));
  _lineRenderer->SetPosition(1, eng::Vec3(_targetCoordinates, 0));
}

}  // namespace sb

using sb::LaserPointer;
SB_COMPONENT(LaserPointer)
