/*
 * Flips a stored value on click, shows it through the checkmark and, for grouped toggles, switches
 * the others off first.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"

namespace eng::ui {

void Toggle::Fields(FieldVisitor& v) {
  v("value", value);
  v("interactable", interactable);
  v("group", group);
  v("checkmark", checkmark);
}

void Toggle::OnEnable() {
  if (Object* c = checkmark.get()) c->SetActive(value);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  // In a group one toggle is always on: clicking the one that is on keeps it on.
  if (group != 0 && value) return;
  Set(!value);
}

void Toggle::Set(bool on, bool notify) {
  if (on && group != 0) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    // Without a canvas above, the group spans everything under the topmost object.
    Object* root = canvas ? canvas->gameObject() : gameObject()->transform.root()->object();
    // The nested calls pass false and so skip this search. Their change events come before this
    // toggle's own.
    for (Toggle* other : root->GetComponentsInChildren<Toggle>(true))
      if (other != this && other->group == group && other->value) other->Set(false, notify);
  }
  bool changed = value != on;
  value = on;
  if (Object* c = checkmark.get()) c->SetActive(on);
  if (changed && notify) onChange(on);
}

ENG_COMPONENT(Toggle)

}  // namespace eng::ui
