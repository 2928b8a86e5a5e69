#pragma once
// A kill zone, typically a rising liquid: whatever solid it touches that can be
// dissolved is dissolved (a creature's body, a weapon, an obstacle); it sizzles on contact.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class DeathZone : public eng::Behaviour {
 public:
  static constexpr float kSizzleOnEnter = 0.7f;
  static constexpr float kSizzleWhileInside = 0.2f;
  static constexpr float kSizzleFade = 0.05f;  // share of the way to silence per step
  static constexpr int kSizzleParticles = 100;

  eng::Ref<eng::ParticleSystem> sizzleParticleSystem;
  eng::Ref<eng::AudioSource> sizzleSound;  // loops; its volume shows contact
  float upSpeed = 0;  // along the zone's own up, per physics step; 0 stands still
  eng::Collider2D* _collider2D = nullptr;  // found at start

  void Fields(eng::FieldVisitor& v) override {
    v("sizzleParticleSystem", sizzleParticleSystem);
    v("sizzleSound", sizzleSound);
    v("upSpeed", upSpeed);
  }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;

  // The world box the zone covers now; false before it has a shape.
  bool Area(eng::Rect& out) const;
};

}  // namespace sb
