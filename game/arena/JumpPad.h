#pragma once
// A trigger area that launches what stands on it along its own up: a creature's body or a
// loose obstacle, at most one launch every half second. Weapons and energy fields stay.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class JumpPad : public eng::Behaviour {
 public:
  static constexpr float kReloadTime = 0.5f;

  float force = 0;
  eng::Ref<eng::ParticleSystem> trailParticles;  // template, copied onto each launched body
  eng::Ref<eng::CameraImpulseSource> impulseSource;
  eng::Ref<eng::AudioSource> jumpAudio;
  float _readyAt = 0;

  void Fields(eng::FieldVisitor& v) override {
    v("force", force);
    v("trailParticles", trailParticles);
    v("impulseSource", impulseSource);
    v("jumpAudio", jumpAudio);
    v("_readyAt", _readyAt, eng::FieldKind::Runtime);
  }
  void OnTriggerEnter2D(eng::Collider2D* other) override { Push(other); }
  void OnTriggerStay2D(eng::Collider2D* other) override { Push(other); }

  // Launches `other` when the pad is ready and it is something to launch; true if it was.
  bool Push(eng::Collider2D* other);

 private:
  void AttachTrail(eng::Object& target);
};

}  // namespace sb
