#pragma once
// A bump when a body hits the arena's solid world, quieter for very hard hits, with a
// cool-down so a rolling body does not rattle.
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"

namespace sb {

class WorldCollisionSound : public eng::Behaviour {
 public:
  float coolDown = 0.2f;
  eng::Ref<eng::AudioSource> audioSource;
  bool onTrigger = false;
  bool scaleWithVelocity = false;
  float maxVelocity = 200;

  // Below this impact speed a bump is silent.
  static constexpr float kSilentSpeed = 40;

  void Fields(eng::FieldVisitor& v) override {
    v("coolDown", coolDown);
    v("audioSource", audioSource);
    v("onTrigger", onTrigger);
    v("scaleWithVelocity", scaleWithVelocity);
    v("maxVelocity", maxVelocity);
  }
  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // The volume share for an impact speed: 0 below 40, full up to maxVelocity + 40, then less.
  static float VolumeShare(float maxVelocity, float speed);
  // The three ground layers.
  static eng::LayerMask WorldLayers();

 private:
  void OnContact(eng::Object* other, const eng::Vec2* relativeVelocity);
  float _readyAt = 0;
  float _originalVolume = 1;
};

}  // namespace sb
