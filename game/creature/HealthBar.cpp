/*
 * Animates a health bar: SetHeal sets the target percentage, and each physics step moves the shown
 * value towards it and resizes both sprites.
 */
#include "game/creature/HealthBar.h"

#include <cmath>

#include "game/shared/Singleton.h"

namespace sb {

void HealthBar::Fields(eng::FieldVisitor& v) {
  v("thumb", thumb);
  v("current", current);
  v("last", last);
  v("baseSize", baseSize);
  v("currentHealhPercent", currentHealhPercent);
  v("lastHealthPercent", lastHealthPercent);
  v("redHealth", redHealth);
  v("grayHealth", grayHealth);
}

void HealthBar::SetHeal(float percent) { currentHealhPercent = eng::Mathf::Clamp(percent, 0.f, 100.f); }

void HealthBar::SetColor(eng::Color color) {
  if (auto* c = current.get()) c->color = color;
}

void HealthBar::FixedUpdate() {
  float a = eng::Mathf::Lerp(lastHealthPercent, currentHealhPercent, 0.04f);
  // The blend covers 4% of the gap per step and would only creep up on the target, so it snaps
  // within 3 points: from 100 to 50 it goes 98, 96.08 and on, then jumps to 50.
  if (std::fabs(a - currentHealhPercent) < 3) a = currentHealhPercent;
  lastHealthPercent = a;
  auto size = [this](float percent) { return eng::Vec2(percent / 100 * baseSize.x, baseSize.y); };
  eng::SpriteRenderer* c = current.get();
  eng::SpriteRenderer* l = last.get();
  // On a loss the current part drops at once and the last part shrinks after it; on a gain the
  // last part jumps ahead and the current one fills up to it.
  if (a > currentHealhPercent) {
    if (c) c->size = size(currentHealhPercent);
    if (l) {
      l->size = size(a);
      l->color = redHealth;
    }
  } else {
    if (l) {
      l->size = size(currentHealhPercent);
      l->color = grayHealth;
    }
    if (c) c->size = size(a);
  }
  if (auto* t = thumb.get()) t->SetActive(currentHealhPercent > 0);
}

SB_COMPONENT(HealthBar)

}  // namespace sb
