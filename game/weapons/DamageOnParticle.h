#pragma once
// Lets a particle system hurt: once per struck object per physics step, however many of
// its particles strike; only the push grows with their number.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/Weapon.h"

namespace sb {

class DamageOnParticle : public eng::Behaviour {
 public:
  bool isTear = true;
  eng::Ref<eng::Object> hit;  // template of a hit effect stuck to a struck body
  float damage = 1;
  float force = 0;
  std::vector<eng::ParticleCollisionEvent> collisionEvents;
  eng::Ref<eng::Object> ignore;
  std::vector<eng::Ref<eng::AudioSource>> hitSounds;
  eng::Ref<eng::ParticleSystem> _part;
  eng::Ref<Weapon> firedBy;

  void Fields(eng::FieldVisitor& v) override {
    v("isTear", isTear);
    v("hit", hit);
    v("damage", damage);
    v("force", force);
    v("ignore", ignore);
    v("hitSounds", hitSounds);
  }
  void Awake() override;
  void Start() override;
  void OnParticleCollision(const eng::ParticleHit& h) override;
};

}  // namespace sb
