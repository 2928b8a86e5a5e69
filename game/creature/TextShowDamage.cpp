/*
 * Fills a damage label, starts its move and scale tweens, and destroys the whole object once its
 * time is up. SetText must come before the first Update: the deadline starts at 0, so any later
 * time would end the object at once.
 */
#include "game/creature/TextShowDamage.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/shared/Singleton.h"

namespace sb {

void TextShowDamage::Fields(eng::FieldVisitor& v) {
  v("aliveTime", aliveTime);
  v("text", text);
  v("positionTween", positionTween);
  v("scaleTween", scaleTween);
}

void TextShowDamage::SetText(int damage, eng::Vec3 startPosition, eng::Vec2 direction, eng::Color color) {
  if (auto* t = text.get()) {
    t->text = std::to_string(damage);
    t->color = color;
  }
  timeDestroy = eng::Time::time() + aliveTime;
  transform()->SetPosition(startPosition);
  if (auto* p = positionTween.get()) {
    p->from = startPosition;
    // The direction is not normalized: (0, 1) travels 15 units, (0, 2) travels 30.
    p->to = startPosition + eng::Vec3(direction * 15, 0);
    p->ResetToBeginning();
    p->PlayForward();
  }
  if (auto* s = scaleTween.get()) {
    s->ResetToBeginning();
    s->PlayForward();
  }
}

void TextShowDamage::Update() {
  if (eng::Time::time() > timeDestroy) scene()->Destroy(gameObject());
}

SB_COMPONENT(TextShowDamage)

}  // namespace sb
