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
  // Instead of one action, a line of them: "{Confirm} select   {Back} back" shows each
  // action's key in its place ("{Move}" the arrows); a part of the line (they are set
  // apart by three spaces) that names an action without a key is left out.
  std::string line;
  eng::Ref<eng::ui::Label> label;  // empty: the one on this object
  eng::Ref<eng::Object> backing;   // hidden with the label when no key is bound

  // The first key bound to `action`, as a key cap shows it ("Space", "Enter", "\u2190");
  // empty when no key is bound.
  static std::string KeyName(const std::string& action);
  // The keys of the four stick directions, left, right, up, down: "\u2190/A  \u2192/D ...".
  static std::string MoveKeys();
  // The first key of each direction, up, down, left, right: "\u2191\u2193\u2190\u2192".
  static std::string CompactMoveKeys();
  // `line` with the keys in place.
  static std::string Expand(const std::string& line);

  void Fields(eng::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace sb
