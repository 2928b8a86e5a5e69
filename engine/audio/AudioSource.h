#pragma once
// A sound on an object: a clip by name, volume, pitch, loop, and the mixer group it
// plays through ("Sound" or "Music").
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  std::string mixerGroup = "Sound";
  bool ignoreListenerPause = false;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // Another voice of a clip over whatever plays; it is not stopped by Stop.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  // A fire-and-forget voice in the "Sound" group (the position is kept for a future
  // panning; the desktop game mixes in mono).
  static void PlayClipAtPoint(const std::string& clipName, Vec3 position, float volume = 1);

 private:
  int voice_ = 0;
  float sentGain_ = -1;
};

}  // namespace eng
