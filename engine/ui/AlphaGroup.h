#pragma once
// Fades (and optionally locks) a whole subtree of widgets at once.
#include "engine/core/Object.h"

namespace eng::ui {

class AlphaGroup : public Component {
 public:
  float alpha = 1;          // multiplies every widget below, nested groups multiply
  bool interactable = true;  // false: nothing below receives pointer events

  void Fields(FieldVisitor& v) override {
    v("alpha", alpha);
    v("interactable", interactable);
  }
};

}  // namespace eng::ui
