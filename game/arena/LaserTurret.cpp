/*
 * Casts the beam in FixedUpdate and draws it in Update. The physics step moves endLaser to where
 * the beam stops and deals the damage; the frame update then stretches the line, particles and
 * light to that object, and Beam reports it as the end. Without an endLaser the turret still
 * burns, but its dressing is not stretched. ArenaHazards lists the turret while it is enabled.
 */
#include "game/arena/LaserTurret.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/arena/ArenaHazards.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(LaserTurret)

using eng::Vec2;

void LaserTurret::Awake() {
  isStart = true;
  // A light outline 4 wide and still flat; Update moves the last two points to the beam's end.
  if (auto* l = light.get()) l->shapePath = {{2, 0}, {-2, 0}, {-2, 0}, {2, 0}};
  // Until the first step has cast, the beam stands at its full length.
  if (auto* e = endLaser.get()) e->transform.SetPosition(transform()->position().xy() - transform()->up() * maxLaserDistance);
}

void LaserTurret::OnEnable() { ArenaHazards::Of(*scene()).Add(this); }
void LaserTurret::OnDisable() { ArenaHazards::Of(*scene()).Remove(this); }

Vec2 LaserTurret::BeamStart() const {
  return startRaycastPoint ? startRaycastPoint->transform.position().xy() : transform()->position().xy();
}

// With damage 10 and a step of 0.02 s this is 10 * 60 * 0.02 = 12 a step; at 0.01 s it is 6, so a
// second in the beam costs 600 either way.
float LaserTurret::DamagePerStep() const { return damage * kFramesPerSecond * eng::Time::fixedDeltaTime(); }

bool LaserTurret::Beam(Vec2& from, Vec2& to) const {
  if (!isStart || !isActiveAndEnabled()) return false;
  from = BeamStart();
  to = endLaser ? endLaser->transform.position().xy() : from - transform()->up() * maxLaserDistance;
  return true;
}

void LaserTurret::FixedUpdate() {
  if (!isStart) return;
  Vec2 down = transform()->up() * -1.f;
  // The cast reaches farther than maxLaserDistance, which is only the length shown on a miss: at
  // the default 300, a target 500 away is still hit and the beam stretches to it.
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(BeamStart(), down, kReach, hitLayerMask, false);
  Vec2 end = hit ? hit.point : transform()->position().xy() - transform()->up() * maxLaserDistance;
  if (auto* e = endLaser.get()) e->transform.SetPosition(end);
  if (!hit || !hit.collider) return;
  // The collider may belong to a part of a creature, so the search goes up through its parents.
  if (auto* target = hit.collider->gameObject()->GetComponentInParent<IDamageable>()) {
    Hit burn = Hit::Of(DamagePerStep()).Pushing(eng::Vec3(transform()->up() * -kPush, 0)).At(eng::Vec3(hit.point, 0));
    target->Damage(burn);
  }
}

void LaserTurret::Show(bool on) {
  if (auto* e = endLaser.get()) e->SetActive(on);
  if (auto* b = laserbeam.get()) b->SetEnabled(on);
  if (auto* fx = lineFX.get()) fx->SetEnabled(on);
  if (auto* l = light.get()) l->SetEnabled(on);
}

// The beam's dressing follows where the last step found its end.
void LaserTurret::Update() {
  Show(isStart);
  if (!isStart) return;
  eng::Object* e = endLaser.get();
  if (!e) return;
  // Negative when the end lies below the turret in its own space, as it does for an endLaser that
  // is the turret's direct child.
  const float y = e->transform.localPosition().y;
  if (auto* fx = lineFX.get()) {
    fx->shape.position = e->transform.localPosition() * 0.5f;
    fx->shape.scale = {1, y, 0};
    // The rate grows with the beam to keep the particles equally dense: y = -300 gives 150 a
    // second. The absolute value is needed because y runs downward.
    fx->emission.rateOverTime = std::fabs(y * 0.5f);
  }
  if (auto* b = laserbeam.get()) {
    b->SetPositionCount(2);
    b->SetPosition(0, eng::Vec3(BeamStart(), 0));
    b->SetPosition(1, eng::Vec3(e->transform.position().xy(), 0));
  }
  // The size check covers the two indexed writes below.
  if (auto* l = light.get(); l && l->shapePath.size() == 4) {
    l->shapePath[2].y = y;
    l->shapePath[3].y = y;
  }
}

}  // namespace sb
