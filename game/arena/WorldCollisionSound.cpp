/*
 * Plays a bump when a body touches one of the world layers. Collision and trigger callbacks both
 * lead to OnContact, and onTrigger picks which of the two is heard; OnContact checks the cool-down
 * and the layer, then scales the volume if asked. Start stores the source's own volume as the base
 * for that scaling.
 */
#include "game/arena/WorldCollisionSound.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(WorldCollisionSound)

eng::LayerMask WorldCollisionSound::WorldLayers() {
  return eng::LayerMask::GetMask({"World", "DynamicWorld", "DynamicWorldLegCollider"});
}

float WorldCollisionSound::VolumeShare(float maxVelocity, float speed) {
  float over = speed - kSilentSpeed;
  if (over < 0) return 0;
  // Avoids dividing by zero; with maxVelocity 200, a speed of 440 gives 200 / 400 = 0.5.
  if (over == 0) return 1;
  return eng::Mathf::Clamp01(maxVelocity / over);
}

void WorldCollisionSound::Start() {
  _readyAt = eng::Time::time();
  if (audioSource) _originalVolume = audioSource->volume;
}

void WorldCollisionSound::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (onTrigger) return;
  OnContact(collision.gameObject, &collision.relativeVelocity);
}

void WorldCollisionSound::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!onTrigger) return;
  OnContact(other ? other->gameObject() : nullptr, nullptr);
}

void WorldCollisionSound::OnContact(eng::Object* other, const eng::Vec2* relativeVelocity) {
  float now = eng::Time::time();
  if (now < _readyAt) return;
  if (other && audioSource && WorldLayers().Contains(other->layer)) {
    // Scales from the stored volume, so quiet bumps don't compound; a trigger brings no velocity.
    if (relativeVelocity && scaleWithVelocity)
      audioSource->volume = _originalVolume * VolumeShare(maxVelocity, relativeVelocity->Length());
    audioSource->Play();
  }
  _readyAt = now + coolDown;
}

}  // namespace sb
