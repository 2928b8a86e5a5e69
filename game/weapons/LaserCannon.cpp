/*
 * Fires a beam governed by two moments in time. Use only spends a round and sets `_beamActiveTill`
 * and `_beamCooldownTill`; FixedUpdate compares them with the clock and calls FireBeam or
 * StopBeam. FireBeam casts, deals the damage and leaves the end point in `_beamEnd`, from which
 * Update draws the line and places the impact effects. The line's enabled state doubles as the
 * record of whether the beam is showing.
 */
#include "game/weapons/LaserCannon.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/Interfaces.h"
#include "game/shared/Singleton.h"
#include "game/weapons/GunShot.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

using eng::Vec2;
using eng::Vec3;

void LaserCannon::Fields(eng::FieldVisitor& v) {
  Weapon::Fields(v);
  v("beamPower", beamPower);
  v("beamWidth", beamWidth);
  v("laserLine", laserLine);
  v("laserColliderLayers", laserColliderLayers);
  v("originParticles", originParticles);
  v("impactParticles", impactParticles);
  v("lights", lights);
  v("laserPointers", laserPointers);
  v("killSound", killSound);
  v("readySound", readySound);
  v("emptySound", emptySound);
  v("beamSound", beamSound);
  v("beamEnd", beamEnd);
  v("struggleSound", struggleSound);
}

Vec2 LaserCannon::Muzzle() const { return gun::MuzzlePosition(*this, point.get()).xy(); }

bool LaserCannon::BeamShown() const { return laserLine && laserLine->enabled(); }

void LaserCannon::Awake() {
  Weapon::Awake();
  _impulseSource = GetComponent<eng::CameraImpulseSource>();
  if (rb2D) {
    _mass = rb2D->mass;
    _angularDrag = rb2D->angularDrag;
  }
  // Must follow the two reads above: StopBeam writes `_mass` and `_angularDrag` back to the body,
  // and would otherwise give it the defaults 1 and 0.
  StopBeam();
  if (!equipped) gun::Show(laserPointers.get(), false);
}

void LaserCannon::Use(bool fire) {
  Weapon::Use(fire);
  if (!fire) return;
  float now = eng::Time::time();
  if (CurrentAmmo() > 0 && now > _beamCooldownTill) {
    _beamActiveTill = now + lazerDuration();
    // With a duration of 2 s, a shot at t = 10 burns until 12 and the next is accepted after 13,
    // as shootingRate() is 1.
    _beamCooldownTill = now + lazerDuration() + 1 / shootingRate();
    SetCurrentAmmo(CurrentAmmo() - 1);
  } else if (now >= _beamActiveTill && CurrentAmmo() == 0 && emptySound) {
    emptySound->Play();
  }
}

void LaserCannon::UnEquip() {
  // Gives the body its own mass and drag back before the hand lets go; if the timer still runs,
  // the next FixedUpdate steadies it again.
  StopBeam();
  // The beam's timer runs on: a cannon dropped mid-beam fires on from where it lies.
  Weapon::UnEquip();
}

void LaserCannon::FixedUpdate() {
  Weapon::FixedUpdate();
  float now = eng::Time::time();
  if (now < _beamActiveTill) FireBeam();
  else if (BeamShown()) StopBeam();

  if (equipped) {
    // Hidden pointers stand for "not ready yet": FireBeam and the unheld branch below hide them,
    // so the ready sound plays once per cooldown, and once when a loaded, cooled cannon is picked
    // up.
    bool hidden = laserPointers && !laserPointers->activeSelf();
    if (now > _beamCooldownTill && hidden && CurrentAmmo() > 0) {
      gun::Show(laserPointers.get(), true);
      gun::Show(lights.get(), true);
      if (readySound) readySound->Play();
    }
  } else {
    gun::Show(laserPointers.get(), false);
  }
}

void LaserCannon::FireBeam() {
  // Their glow belongs to the beam: shown with it, hidden when it stops.
  for (eng::ParticleSystem* p : {originParticles.get(), impactParticles.get()})
    if (p) gun::Show(p->gameObject(), true);
  if (originParticles && !originParticles->IsPlaying()) originParticles->Play();
  if (impactParticles && !impactParticles->IsPlaying()) impactParticles->Play();
  if (beamSound && !beamSound->IsPlaying()) beamSound->Play();
  if (struggleSound && !struggleSound->IsPlaying()) struggleSound->Play();
  if (laserLine) laserLine->SetEnabled(true);
  gun::Show(laserPointers.get(), false);
  gun::Show(lights.get(), false);

  // A steadied cannon: the beam holds its line.
  if (rb2D) {
    // Written on each step of the beam, because StopBeam may have restored the stored values in
    // between, as it does on a drop.
    rb2D->angularDrag = 1000;
    rb2D->SetAngularVelocity(0);
    rb2D->mass = 5;
  }
  gun::Shake(_impulseSource.get());
  gun::Recoil(*this, true);

  Vec2 u = transform()->up();
  float r = beamWidth / 10;
  // The circle starts one radius ahead, so its rear edge lies on the muzzle: beamWidth 2 gives r =
  // 0.2 and a centre 0.2 in front.
  Vec2 from = Muzzle() + u * r;
  eng::RaycastHit2D hit = eng::Physics2D::CircleCast(from, r, u, kReach, laserColliderLayers, false);
  if (!hit) {
    _beamEnd = Muzzle() + u * kMissLength;
    return;
  }
  // Set before the tests below, so the beam visibly ends on whatever stopped it, even when that is
  // the cannon itself or its holder and takes no damage.
  _beamEnd = hit.point;
  eng::Object* o = hit.gameObject();
  if (!o || o == gameObject()) return;
  if (equipped && ownerWeaponManager && o == ownerWeaponManager->healthSystem.get()) return;
  Vec2 closest = hit.collider->ClosestPoint(transform()->position().xy());
  // The receiver may sit on a parent of the struck object. As this runs per physics step, damage()
  // is the damage of one step: a beam resting on a target for 10 steps deals it 10 times.
  if (auto* target = o->GetComponentInParent<IDamageable>()) {
    Hit beam;
    beam.damage = static_cast<float>(damage());
    beam.force = Vec3(u * beamPower, 0);
    beam.point = Vec3(closest, 0);
    beam.attacker = equipped ? Spider() : nullptr;
    beam.family = TypeName();
    beam.stun = true;
    beam.isTear = true;
    target->Damage(beam);
  }
  if (o->CompareTag("PlayerRigidbody") && killSound) {
    killSound->pitch = eng::Random::Range(0.8f, 1.2f);
    killSound->Play();
  }
}

void LaserCannon::StopBeam() {
  // Read before the line is disabled below, since BeamShown looks at that very flag; read later,
  // the end sound would never play.
  bool wasOn = BeamShown();
  if (originParticles) originParticles->Stop();
  if (impactParticles) impactParticles->Stop();
  if (beamSound) beamSound->Stop();
  if (struggleSound) struggleSound->Stop();
  if (laserLine) laserLine->SetEnabled(false);
  for (eng::ParticleSystem* p : {originParticles.get(), impactParticles.get()})
    if (p) gun::Show(p->gameObject(), false);
  if (beamEnd && wasOn) beamEnd->Play();
  if (rb2D) {
    rb2D->mass = _mass;
    rb2D->angularDrag = _angularDrag;
  }
}

void LaserCannon::Update() {
  Weapon::Update();
  if (laserLine) {
    laserLine->startWidth = laserLine->endWidth = beamWidth;
    laserLine->useWorldSpace = true;
    laserLine->SetPositionCount(2);
    // The muzzle is read anew each frame, while the far end moves only when a physics step casts
    // the beam.
    laserLine->SetPosition(0, Vec3(Muzzle(), 0));
    laserLine->SetPosition(1, Vec3(_beamEnd, 0));
  }
  if (impactParticles) impactParticles->transform()->SetPosition(_beamEnd);
  if (struggleSound) struggleSound->transform()->SetPosition(_beamEnd);
  // Runs once, when the ammo is first seen at 0. That is normally just as the last beam starts, so
  // the line is left on until its time is up.
  if (!_disabled && CurrentAmmo() == 0) {
    if (laserLine && eng::Time::time() >= _beamActiveTill) laserLine->SetEnabled(false);
    gun::Show(laserPointers.get(), false);
    gun::Show(lights.get(), false);
    _disabled = true;
  }
}

}  // namespace sb

using sb::LaserCannon;
SB_COMPONENT(LaserCannon)
