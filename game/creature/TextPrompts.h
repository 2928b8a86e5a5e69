#pragma once
// The distance label of a creature outside the view: it clings to the edge of the
// screen nearest to the creature and says how far away it is.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace sb {

class SpiderHealthSystem;

class TextPrompts : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> mainBody;
  eng::Ref<eng::SpriteRenderer> mainSprite;
  eng::Ref<SpiderHealthSystem> spiderHealthSystem;
  eng::Vec2 offset{0, 12};
  eng::Color textColor = eng::Color::White();
  eng::Ref<eng::TextRenderer> text;
  std::string promptText;  // kept, not shown
  float promptUntil = 0;

  void Fields(eng::FieldVisitor& v) override;
  void Update() override;
  void ShowTextPrompt(const std::string& t, float timer);
  void DismissText() { promptText.clear(); }
};

}  // namespace sb
