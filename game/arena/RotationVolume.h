#pragma once
// A sound whose volume follows a body: louder the faster it moves and spins, a little
// more at some angles (a creaking windmill, a rolling drum).
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace sb {

class RotationVolume : public eng::Behaviour {
 public:
  static constexpr float kMaxSpin = 400;  // degrees per second that count
  static constexpr float kFullSpeed = 200;
  static constexpr float kFollow = 0.1f;  // share of the way to the target volume per frame

  eng::Ref<eng::AudioSource> audioSource;
  float velocityBoost = 0;
  float rotationVariation = 0;
  eng::Ref<eng::Rigidbody2D> rb2D;
  float _originalVolume = 1;

  void Fields(eng::FieldVisitor& v) override {
    v("audioSource", audioSource);
    v("velocityBoost", velocityBoost);
    v("rotationVariation", rotationVariation);
    v("rb2D", rb2D);
  }
  void Start() override;
  void Update() override;

  // The volume aimed at for a body's angular velocity (degrees/s), speed and angle.
  float TargetVolume(float angularVelocity, float speed, float angle) const;
};

}  // namespace sb
