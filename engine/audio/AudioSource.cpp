/*
 * Ties one tracked voice in the current audio backend to a component. Play replaces that voice,
 * LateUpdate sends it volume changes, and disabling or destroying the component stops it. One-shot
 * voices go to the backend without their ids being kept, so nothing here can alter them
 * afterwards.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_COMPONENT(AudioSource)

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("mixerGroup", mixerGroup);
  v("ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (voice_) Audio::backend().Stop(voice_);
  // Cleared before the early return, so a missing clip does not leave the stopped voice's id
  // behind.
  voice_ = 0;
  auto c = clip.empty() ? nullptr : Audio::Clip(clip);
  if (!c) return;
  sentGain_ = Mathf::Clamp01(volume);
  voice_ = Audio::backend().Play(c, sentGain_, pitch, loop, mixerGroup, ignoreListenerPause);
}

void AudioSource::Stop() {
  if (voice_) Audio::backend().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const { return voice_ && Audio::backend().IsPlaying(voice_); }

// Only volume is followed here; a changed pitch, loop or group takes effect at the next Play.
void AudioSource::LateUpdate() {
  // Volume changes while playing (fades, impact-scaled bumps) reach the voice here.
  if (!voice_) return;
  float g = Mathf::Clamp01(volume);
  if (g != sentGain_) {
    Audio::backend().SetGain(voice_, g);
    sentGain_ = g;
  }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// The gain is fixed at the start: volume 0.5 with scale 3 is clamped to 1.
void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (auto c = Audio::Clip(clipName))
    Audio::backend().Play(c, Mathf::Clamp01(volume * volumeScale), pitch, false, mixerGroup, ignoreListenerPause);
}

void AudioSource::PlayClipAtPoint(const std::string& clipName, Vec3, float vol) {
  if (auto c = Audio::Clip(clipName)) Audio::backend().Play(c, Mathf::Clamp01(vol), 1, false, "Sound", false);
}

}  // namespace eng
