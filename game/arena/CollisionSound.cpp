/*
 * Plays a sound when a collision is fast enough and the cool-down has passed. Start notes the
 * source's own volume and pitch, and each hit works from those.
 */
#include "game/arena/CollisionSound.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(CollisionSound)

void CollisionSound::Start() {
  _readyAt = eng::Time::time();
  if (audioSource) {
    _originalVolume = audioSource->volume;
    _originalPitch = audioSource->pitch;
  }
}

void CollisionSound::OnCollisionEnter2D(const eng::Collision2D& collision) {
  float now = eng::Time::time();
  if (!audioSource || now < _readyAt) return;
  float speed = collision.relativeVelocity.Length();
  if (speed < kMinSpeed) return;
  if (scaleWithVelocity) audioSource->volume = _originalVolume * eng::Mathf::Clamp01(maxVelocity / speed);
  // Varied from the original pitch, not the last one, so the changes do not add up over many hits.
  audioSource->pitch = _originalPitch + eng::Random::Range(-pitchVariance, pitchVariance);
  if (audioSource->gameObject()->activeInHierarchy()) audioSource->Play();
  // The cool-down starts even when the source's object was inactive and nothing played.
  _readyAt = now + coolDown;
}

}  // namespace sb
