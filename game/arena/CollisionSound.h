#pragma once
// A bump for any hard collision, its pitch varied a little per hit.
#include "engine/audio/AudioSource.h"

namespace sb {

class CollisionSound : public eng::Behaviour {
 public:
  float coolDown = 0.2f;
  eng::Ref<eng::AudioSource> audioSource;
  bool scaleWithVelocity = false;
  float maxVelocity = 200;
  float pitchVariance = 0.1f;

  // Touches slower than this make no sound and leave the cool-down alone.
  static constexpr float kMinSpeed = 10;

  void Fields(eng::FieldVisitor& v) override {
    v("coolDown", coolDown);
    v("audioSource", audioSource);
    v("scaleWithVelocity", scaleWithVelocity);
    v("maxVelocity", maxVelocity);
    v("pitchVariance", pitchVariance);
  }
  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

 private:
  float _readyAt = 0;
  float _originalVolume = 1;
  float _originalPitch = 1;
};

}  // namespace sb
