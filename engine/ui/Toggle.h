#pragma once
// An on/off switch; toggles sharing a group number under one canvas act as radio buttons.
#include "engine/core/Event.h"
#include "engine/ui/UIInput.h"

namespace eng::ui {

class Toggle : public UIEventTarget {
 public:
  bool value = false;
  bool interactable = true;
  int group = 0;             // 0: no group
  Ref<Object> checkmark;     // shown while on
  Event<bool> onChange;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnPointerClick(const PointerEvent& e) override;
  // Sets the value; notifies only when it changes.
  void Set(bool on, bool notify = true);
};

}  // namespace eng::ui
