#pragma once
// Screen effects a blast asks for: a camera shake, and a chromatic-aberration request
// that is only recorded.
#include "engine/core/Object.h"
#include "engine/render/CameraRig.h"
#include "game/shared/Singleton.h"

namespace sb {

class CameraEffects : public Singleton<CameraEffects> {
 public:
  eng::Ref<eng::CameraImpulseSource> impulseSource;
  float _chromaticEffectFadeRatio = 0;

  void Fields(eng::FieldVisitor& v) override;

  void DoScreenShake(float amplitude, float frequency);
  void DoChromaticAberration(float intensity, float fadeOut);
};

}  // namespace sb
