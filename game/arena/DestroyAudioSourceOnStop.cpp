/*
 * Checks the sound every frame and destroys its own object once nothing plays, or when there is no
 * source.
 */
#include "game/arena/DestroyAudioSourceOnStop.h"

#include "engine/core/Scene.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(DestroyAudioSourceOnStop)

void DestroyAudioSourceOnStop::Update() {
  if (!_audioSource || !_audioSource->IsPlaying()) scene()->Destroy(gameObject());
}

}  // namespace sb
