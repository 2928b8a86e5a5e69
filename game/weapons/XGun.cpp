/*
 * Fires a piercing ray after a charge. ShootProjectile starts ChargeAndFire, which widens the
 * laser line step by step, waits briefly, then spends a round, draws the shot, calls CastRay for
 * the damage and starts the reload, and last fades the drawn line. The handle in shoot lets
 * UnEquip or a new shot stop that sequence at whichever wait it has reached. distanceRange is the
 * one length behind the pointers, the drawn ray and the cast.
 */
#include "game/weapons/XGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void XGun::Fields(eng::FieldVisitor& v) {
  SingleShotGunReload::Fields(v);
  v("layerMask", layerMask);
  v("magLight", magLight);
  v("preSound", preSound);
  v("shootSound", shootSound);
  v("force", force);
  v("laserPointerShoot", laserPointerShoot);
  v("shotEffect", shotEffect);
  v("renderLaser", renderLaser);
  v("impactEffect", impactEffect);
  v("distanceRange", distanceRange);
}

void XGun::Awake() {
  // Taken before any charge has widened the line; Equip and each shot return to this width.
  if (renderLaser) baseSizeLaser = renderLaser->startWidth;
  SingleShotGunReload::Awake();
  if (!equipped && laserPointerShoot) gun::Show(laserPointerShoot->gameObject(), false);
}

float XGun::chargeDuration() const { return ParameterValue(WeaponParameterType::XGunChargeDuration); }

void XGun::SetProperty() {
  SingleShotGunReload::SetProperty();
  if (auto* lp = laserPointer ? laserPointer->GetComponent<LaserPointer>() : nullptr) lp->maxDistance = distanceRange;
  if (laserPointerShoot) laserPointerShoot->maxDistance = distanceRange;
}

// The ray effect fits the gun's reach; shaped on each copy, the shared template stays as made.
void XGun::ShapeRay(eng::ParticleSystem& ps) const {
  // The emitter box is centred halfway along the ray: at a range of 300 its centre lies at 150, so
  // it spans 0 to 300. The burst then has 300 particles, one per unit of length.
  ps.shape.position = {0, distanceRange / 2, 0};
  ps.shape.scale = {4, distanceRange, 1};
  if (ps.emission.bursts.empty()) ps.emission.bursts.push_back({});
  ps.emission.bursts[0].count = static_cast<int>(distanceRange);
}

void XGun::Equip(WeaponManager* wm) {
  SingleShotGunReload::Equip(wm);
  if (laserPointerShoot) gun::Show(laserPointerShoot->gameObject(), true);
  if (CurrentAmmo() > 0) gun::Show(magLight.get(), true);
  if (renderLaser) renderLaser->startWidth = renderLaser->endWidth = baseSizeLaser;
  // A gun dropped in the middle of a charge is loaded again when it is taken.
  Reload();
}

void XGun::UnEquip() {
  // Comes first because ChargeAndFire does not check whether the gun is still held: a charge left
  // running would fire after the drop.
  StopSequence();
  gun::Show(magLight.get(), false);
  if (laserPointerShoot) gun::Show(laserPointerShoot->gameObject(), false);
  SingleShotGunReload::UnEquip();
}

void XGun::StopSequence() {
  if (shoot) StopCoroutine(shoot);
  shoot = 0;
}

void XGun::ShootProjectile() {
  StopSequence();
  shoot = StartCoroutine(ChargeAndFire());
}

eng::Sequence XGun::ChargeAndFire() {
  // Cleared before the first wait, so the gun counts as unloaded for the whole charge. StartReload
  // is reached only after the ray, which is why a charge cut short leaves the gun unloaded until
  // Equip.
  _loaded = false;
  if (preSound) preSound->Play();
  // The width is tracked in a local, so the charge still takes its time on a gun without a laser
  // line.
  float w = renderLaser ? renderLaser->startWidth : baseSizeLaser;
  // At least one fixed step, which keeps the division below from dividing by zero.
  float duration = std::max(chargeDuration(), eng::Time::kFixedDeltaTime);
  // From width 1 to 5 in 0.5 s, with a fixed step of 0.02 s, this is 0.16 per step, or about 25
  // steps. A line already at full width skips the loop.
  float step = std::fabs(kChargedWidth - w) / duration * eng::Time::kFixedDeltaTime;
  while (w < kChargedWidth) {
    w += step;
    if (renderLaser) renderLaser->startWidth = renderLaser->endWidth = w;
    co_await eng::WaitForFixedUpdate{};
  }
  co_await eng::WaitForSeconds{kFireDelay};

  if (renderLaser) renderLaser->startWidth = renderLaser->endWidth = baseSizeLaser;
  gun::Shake(_impulseSource.get());
  // The round is spent only now, so a charge that is interrupted costs no ammunition.
  SetCurrentAmmo(CurrentAmmo() - 1);
  // Held as a Ref because the effect may be gone before the fade ends; the loop tests it on every
  // turn.
  eng::Ref<eng::LineRenderer> line;
  if (shotEffect) {
    eng::Object* fx = scene()->Instantiate(shotEffect.get(), gun::MuzzlePosition(*this, point.get()),
                                           transform()->rotation());
    line = fx->GetComponent<eng::LineRenderer>();
    if (line) {
      line->SetEnabled(true);
      Vec2 from = gun::MuzzlePosition(*this, point.get()).xy();
      line->useWorldSpace = true;
      line->SetPositionCount(2);
      line->SetPosition(0, Vec3(from, 0));
      line->SetPosition(1, Vec3(from + transform()->up() * distanceRange, 0));
    }
    if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) {
      ShapeRay(*ps);
      ps->Play();
    }
  }
  if (shootSound) shootSound->Play();
  // Cast before the recoil, so the ray follows the barrel as it was aimed.
  CastRay();
  gun::Recoil(*this, true);
  StartReload();

  co_await eng::WaitForFixedUpdate{};
  co_await eng::WaitForFixedUpdate{};
  // After two fixed steps at full width the line loses 1 per step: a width of 4 is gone after
  // four.
  while (line && line->startWidth > 0) {
    line->startWidth -= 1;
    line->endWidth = line->startWidth;
    co_await eng::WaitForFixedUpdate{};
  }
  if (line) line->SetEnabled(false);
  shoot = 0;
}

void XGun::CastRay() {
  Vec2 u = transform()->up();
  Vec2 from = gun::MuzzlePosition(*this, point.get()).xy();
  // A gun that nobody holds hits without an attacker.
  SpiderController* attacker = equipped ? Spider() : nullptr;
  std::vector<IDamageable*> struck;
  Hit ray;
  ray.damage = static_cast<float>(damage());
  ray.force = Vec3(u * force, 0);
  ray.attacker = attacker;
  ray.family = TypeName();
  ray.isTear = true;
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(from, u, distanceRange, layerMask)) {
    eng::Object* o = hit.gameObject();
    auto* target = o ? o->GetComponentInParent<IDamageable>() : nullptr;
    // A creature's colliders can all lead to the same damageable, so three of them on the ray
    // cause one Damage call, placed at the first one returned, but three impact effects. A
    // collider without a damageable only gets the effect and does not stop the ray.
    if (target && std::find(struck.begin(), struck.end(), target) == struck.end()) {
      struck.push_back(target);
      ray.point = Vec3(hit.point, 0);
      target->Damage(ray);
    }
    if (impactEffect)
      if (eng::Object* fx = scene()->Instantiate(impactEffect.get(), Vec3(hit.point, 0)))
        if (auto* ps = fx->GetComponent<eng::ParticleSystem>()) ps->Play();
  }
}

}  // namespace sb

using sb::XGun;
SB_COMPONENT(XGun)
