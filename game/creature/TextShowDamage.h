#pragma once
// A floating damage number: rises along the hit's direction, swells, and goes.
#include "engine/core/Object.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Tween.h"

namespace sb {

class TextShowDamage : public eng::Behaviour {
 public:
  float aliveTime = 0.8f;
  float timeDestroy = 0;
  eng::Ref<eng::TextRenderer> text;
  eng::Ref<eng::ui::TweenPosition> positionTween;
  eng::Ref<eng::ui::TweenScale> scaleTween;

  void Fields(eng::FieldVisitor& v) override;
  void Update() override;
  void SetText(int damage, eng::Vec3 startPosition, eng::Vec2 direction, eng::Color color);
};

}  // namespace sb
