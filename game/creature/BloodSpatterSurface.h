#pragma once
// Blood that sticks: where a blood particle hits the world a splat appears, and hits
// close to an existing splat make that one grow instead of piling up new ones.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace sb {

class BloodSpatterSurface : public eng::Behaviour {
 public:
  std::vector<eng::ParticleCollisionEvent> collisionEvents;
  std::vector<eng::Ref<eng::Object>> spatter;  // templates
  eng::LayerMask bloodLayer;
  float spatterSpacing = 0.5f;
  std::vector<eng::Ref<eng::AudioSource>> audioSources;
  eng::Vec3 _baseSize{1, 1, 1};
  float _soundCooldown = 0;
  float splatterSize = 7;

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
  void OnParticleCollision(const eng::ParticleHit& hit) override;
};

}  // namespace sb
