/*
 * Eases a playing sound towards a volume worked out from its body's motion. Start stores the base
 * volume that TargetVolume scales.
 */
#include "game/arena/RotationVolume.h"

#include <algorithm>
#include <cmath>

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(RotationVolume)

void RotationVolume::Start() {
  if (auto* a = audioSource.get()) _originalVolume = a->volume;
}

float RotationVolume::TargetVolume(float angularVelocity, float speed, float angle) const {
  const float o = _originalVolume;
  const float w = std::min(std::fabs(angularVelocity), kMaxSpin);
  const float r = std::fmod(std::fabs(angle), 180.f);
  // The boost is a percentage: base 0.5, velocityBoost 100, spin 400 and speed 0 give 0.5 + 0.5 =
  // 1. Spin is capped, speed is not.
  const float loud = o + velocityBoost * o * 0.01f * (w / kMaxSpin + std::fabs(speed) / kFullSpeed);
  return loud + loud * 0.01f * (r / 180.f) * rotationVariation;
}

void RotationVolume::Update() {
  eng::AudioSource* a = audioSource.get();
  eng::Rigidbody2D* rb = rb2D.get();
  if (!a || !rb || !a->IsPlaying()) return;
  float target = TargetVolume(rb->angularVelocity(), rb->velocity().Length(), rb->rotation());
  a->volume = eng::Mathf::Lerp(a->volume, target, kFollow);
}

}  // namespace sb
