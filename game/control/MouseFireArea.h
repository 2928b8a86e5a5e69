#pragma once
// On the desktop the left mouse button fires where it does not hold the movement stick:
// an area beside the stick's, under the buttons, that presses fire while the mouse holds
// it. Fingers pass through it untouched, so a touch screen plays as designed.
#include "engine/core/Object.h"
#include "engine/ui/UIInput.h"

namespace sb {

class InputController;

class MouseFireArea : public eng::ui::UIEventTarget {
 public:
  eng::Ref<InputController> inputController;  // empty: the scene's instance

  void Fields(eng::FieldVisitor& v) override;
  void OnPointerDown(const eng::ui::PointerEvent& e) override;
  void OnPointerUp(const eng::ui::PointerEvent& e) override;
  void OnDisable() override;

 private:
  InputController* Controller() const;
  bool held_ = false;
};

}  // namespace sb
