/*
 * Picks one AudioSource on its own object, sets its pitch and pause behaviour, then plays it.
 */
#include "game/arena/PlayRandomSound.h"

#include "engine/core/Random.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PlayRandomSound)

eng::AudioSource* PlayRandomSound::PlaySounds() {
  auto sounds = gameObject()->GetComponents<eng::AudioSource>();
  if (sounds.empty()) return nullptr;
  // The index relies on the integer Range leaving out its upper end.
  eng::AudioSource* s = sounds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(sounds.size())))];
  s->pitch = eng::Random::Range(pitchLow, pitchHigh);
  s->ignoreListenerPause = ignoreAudioPause;
  s->Play();
  return s;
}

}  // namespace sb
