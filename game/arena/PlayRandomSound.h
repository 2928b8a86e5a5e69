#pragma once
// Plays one of the sounds on its object, at a random pitch: variety for a repeated effect.
#include "engine/audio/AudioSource.h"

namespace sb {

class PlayRandomSound : public eng::Behaviour {
 public:
  bool playOnStart = true;
  float pitchLow = 0.8f;
  float pitchHigh = 1.2f;
  bool ignoreAudioPause = false;

  void Fields(eng::FieldVisitor& v) override {
    v("playOnStart", playOnStart);
    v("pitchLow", pitchLow);
    v("pitchHigh", pitchHigh);
    v("ignoreAudioPause", ignoreAudioPause);
  }
  void Start() override {
    if (playOnStart) PlaySounds();
  }
  // Returns the sound played, or nullptr when the object has none.
  eng::AudioSource* PlaySounds();
};

}  // namespace sb
