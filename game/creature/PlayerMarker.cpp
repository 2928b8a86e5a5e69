/*
 * Each frame matches the sprite's visibility to the creature found above it, and bobs the sprite
 * on a sine wave while it shows.
 */
#include "game/creature/PlayerMarker.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/creature/SpiderController.h"
#include "game/shared/Singleton.h"

namespace sb {

void PlayerMarker::Awake() { _spiderController = GetComponentInParent<SpiderController>(); }

bool PlayerMarker::Showing() const {
  const eng::Object* s = sprite.get();
  return s && s->activeSelf();
}

void PlayerMarker::Update() {
  eng::Object* s = sprite.get();
  if (!s) return;
  SpiderController* c = _spiderController;
  bool show = c && c->IsPlayer && !c->IsDead();
  if (s->activeSelf() != show) s->SetActive(show);
  if (!show) return;
  // The rest place is read once, before the first bob; reading it later would take in the offset
  // and let the sprite drift.
  if (!restTaken_) {
    rest_ = s->transform.localPosition();
    restTaken_ = true;
  }
  float phase = bobPeriod > 0 ? eng::Time::realtimeSinceStartup() / bobPeriod : 0;
  s->transform.SetLocalPosition(rest_ + eng::Vec3(0, bobHeight * std::sin(phase * 2 * eng::kPi), 0));
}

SB_COMPONENT(PlayerMarker)

}  // namespace sb
