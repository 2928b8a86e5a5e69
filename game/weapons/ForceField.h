/*
 * Declares the contact half of a blade: ParticleBlade writes `damage` and `owner` into it, and
 * collisions reach it through OnCollisionEnter2D.
 */
#pragma once
// The solid collider of an energy blade: whatever damageable it touches is damaged,
// stunned and knocked away.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/shared/Interfaces.h"

namespace sb {

class ForceField : public eng::Behaviour {
 public:
  // A blade overwrites this with its own damage() in SetProperty.
  float damage = 1;
  float force = 0;
  std::vector<eng::Ref<eng::AudioSource>> collisionSounds;
  eng::Ref<eng::AudioSource> killSound;
  float pitchModifier = 0;
  eng::Ref<eng::BoxCollider2D> box;
  eng::Ref<eng::ParticleSystem> particleCollision;
  // Not visited by Fields: ParticleBlade sets it when the blade is equipped and leaves it on a
  // drop, so the last holder stays named.
  SpiderController* owner = nullptr;
  bool contactBasedKnockback = false;

  void Fields(eng::FieldVisitor& v) override {
    v("damage", damage);
    v("force", force);
    v("collisionSounds", collisionSounds);
    v("killSound", killSound);
    v("pitchModifier", pitchModifier);
    v("particleCollision", particleCollision);
    v("contactBasedKnockback", contactBasedKnockback);
  }
  void Awake() override;
  void ResizeField(eng::Vec2 size, eng::Vec2 offset);
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
};

}  // namespace sb
