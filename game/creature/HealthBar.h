#pragma once
// The bar floating over a creature: the current health, and a trailing part that shows
// what the last hit took (red) or what a heal is filling in (gray).
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace sb {

class HealthBar : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> thumb;
  eng::Ref<eng::SpriteRenderer> current, last;
  eng::Vec2 baseSize{12, 2};
  float currentHealhPercent = 100;
  float lastHealthPercent = 100;
  eng::Color redHealth{1, 0, 0, 1};
  eng::Color grayHealth{0.5f, 0.5f, 0.5f, 1};

  void Fields(eng::FieldVisitor& v) override;
  void FixedUpdate() override;
  void SetHeal(float percent);
  void SetColor(eng::Color color);
};

}  // namespace sb
