/*
 * Starting an effect first activates its object, so effects may sit inactive until needed, and one
 * that is not set is skipped.
 */
#include "game/creature/SpiderParticle.h"

#include "engine/core/Log.h"
#include "game/shared/Singleton.h"

namespace sb {

void SpiderParticle::PlayShield(bool play) {
  auto* p = shieldParticle.get();
  if (!p) return;
  if (play) {
    p->gameObject()->SetActive(true);
    p->Play();
  } else {
    // The object stays active; only the effect is told to stop.
    p->Stop();
  }
}

void SpiderParticle::PlayFreeze() {
  if (auto* p = freezeParticle.get()) {
    p->gameObject()->SetActive(true);
    p->Play();
  }
}

void SpiderParticle::PlayHeal() {
  eng::Log::Info("Play Heal");
  if (auto* p = healParticle.get()) {
    p->gameObject()->SetActive(true);
    p->Play();
  }
}

SB_COMPONENT(SpiderParticle)

}  // namespace sb
