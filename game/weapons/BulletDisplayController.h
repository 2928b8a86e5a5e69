#pragma once
// The small ammunition bar beside a creature.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace sb {

class BulletDisplayController : public eng::Behaviour {
 public:
  static constexpr float kHeight = 0.6f;
  eng::Ref<eng::SpriteRenderer> fill;  // drawn tiled or sliced, so its size can be set
  float maxWidth = 1;

  void Fields(eng::FieldVisitor& v) override {
    v("fill", fill);
    v("maxWidth", maxWidth);
  }
  void Show(bool isShow);
  void ShowBulletLeft(float fillAmount);
};

}  // namespace sb
