#pragma once
// Names a widget's key on a desktop: the label shows the key the mapping binds to an
// action, read when the scene starts (the shipped controls and the player's own file are
// in place by then, so a remapped key shows as remapped). With no key bound, the hint
// and its backing are hidden.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace sb {

class KeyHint : public eng::Behaviour {
 public:
  static constexpr const char* kMove = "Move";  // the stick's four directions

  std::string action;
  eng::Ref<eng::ui::Label> label;  // empty: the one on this object
  eng::Ref<eng::Object> backing;   // hidden with the label when no key is bound

  // The first key bound to `action`, as a key cap shows it ("Space", "Enter", "\u2190");
  // empty when no key is bound.
  static std::string KeyName(const std::string& action);
  // The keys of the four stick directions, left, right, up, down: "\u2190/A  \u2192/D ...".
  static std::string MoveKeys();

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace sb
