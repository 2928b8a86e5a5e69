#pragma once
// A one-shot sound object made at a point: it goes once its sound has ended.
#include "engine/audio/AudioSource.h"

namespace sb {

class DestroyAudioSourceOnStop : public eng::Behaviour {
 public:
  void Start() override { _audioSource = GetComponent<eng::AudioSource>(); }
  void Update() override;

 private:
  eng::Ref<eng::AudioSource> _audioSource;
};

}  // namespace sb
