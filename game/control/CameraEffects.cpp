/*
 * Passes a shake's amplitude and frequency to an impulse source and fires it, or does nothing
 * without a source.
 */
#include "game/control/CameraEffects.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(CameraEffects)

void CameraEffects::Fields(eng::FieldVisitor& v) {
  Singleton<CameraEffects>::Fields(v);
  v("impulseSource", impulseSource);
}

void CameraEffects::DoScreenShake(float amplitude, float frequency) {
  eng::CameraImpulseSource* source = impulseSource.get();
  if (!source) return;
  source->amplitudeGain = amplitude;
  source->frequencyGain = frequency;
  source->GenerateImpulse();
}

// The intensity is dropped; just the fade-out is kept.
void CameraEffects::DoChromaticAberration(float, float fadeOut) { _chromaticEffectFadeRatio = fadeOut; }

}  // namespace sb
