/*
 * Runs a blade on each end of one hilt by handing the base class two Side descriptions, one per
 * end, and letting its shared resize, ground and grinding helpers work on each. Every physics step
 * goes one of two ways: with a field dark, grinding and the beam sound stop; otherwise both sides
 * meet the ground and held fire turns the holder's aim. Use only records the press and the sense
 * of turn, which the next step reads.
 */
#include "game/weapons/ParticleBlade2Direction.h"

#include "engine/core/Random.h"
#include "game/shared/Extensions.h"
#include "game/shared/Singleton.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

void ParticleBlade2Direction::Fields(eng::FieldVisitor& v) {
  ParticleBlade::Fields(v);
  v("particleField2", particleField2);
  v("struggleParticles2", struggleParticles2);
  v("laserOrigin2", laserOrigin2);
  v("struggleSound2", struggleSound2);
}

std::vector<ParticleField*> ParticleBlade2Direction::AllFields() {
  std::vector<ParticleField*> out = ParticleBlade::AllFields();
  if (particleField2) out.push_back(particleField2.get());
  return out;
}

// Takes the base's main side but points it at _currentSize1, so each end keeps a size of its own.
ParticleBlade::Side ParticleBlade2Direction::Side1() {
  Side s = MainSide();
  s.currentSize = &_currentSize1;
  return s;
}

ParticleBlade::Side ParticleBlade2Direction::Side2() {
  return {particleField2.get(), struggleParticles2.get(), laserOrigin2.get(), struggleSound2.get(),
          _defaultStruggleVolume2, _defaultStruggleEmission2, &_currentSize2, -1};
}

void ParticleBlade2Direction::Awake() {
  // These defaults must be read before a Side2 is built, since Side2 copies them by value and the
  // resize below already builds one.
  if (struggleSound2) _defaultStruggleVolume2 = struggleSound2->volume;
  if (struggleParticles2) _defaultStruggleEmission2 = struggleParticles2->emission.rateOverTime;
  ParticleBlade::Awake();
  _currentSize1 = _currentSize2 = {};
  TryResizeSaber1(baseSize);
  TryResizeSaber2(baseSize);
}

void ParticleBlade2Direction::Use(bool fire) {
  // Goes straight to Weapon, past the charge of ParticleBlade.
  Weapon::Use(fire);
  // IsUsing still holds the previous state here, so only a fresh press flips the sense; repeated
  // calls with fire held do not. It starts at 1, so the first press spins with -1.
  if (fire && !IsUsing) rotateDirection = -rotateDirection;
  IsUsing = fire;
}

void ParticleBlade2Direction::FixedUpdate() {
  Weapon::FixedUpdate();
  // Either field missing or off darkens the whole weapon, the spin included.
  bool dark = !particleField || !particleField->IsOn() || !particleField2 || !particleField2->IsOn();
  if (dark) {
    StopGrinding(Side1());
    StopGrinding(Side2());
    if (beamSound && beamSound->IsPlaying()) beamSound->Stop();
    return;
  }
  if (beamSound && !beamSound->IsPlaying()) beamSound->Play();
  MeetGround(Side1());
  MeetGround(Side2());
  if (IsUsing && equipped && ownerWeaponManager) {
    WeaponManager* hand = ownerWeaponManager.get();
    hand->DisableAutoAim();
    // A step turns the aim by 25 to 30 degrees: a draw of 1.1 with sense -1 gives -27.5.
    float turn = eng::Random::Range(1.f, 1.2f) * kSpinStep * static_cast<float>(rotateDirection);
    hand->TargetDirection = Vector2Extension::Rotate(hand->TargetDirection, turn);
  }
}

}  // namespace sb

using sb::ParticleBlade2Direction;
SB_COMPONENT(ParticleBlade2Direction)
