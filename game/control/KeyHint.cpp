#include "game/control/KeyHint.h"

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "game/control/DesktopControls.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(KeyHint)

namespace {
std::string Cap(const std::string& sdlName) {
  static const std::pair<const char*, const char*> kShown[] = {
      {"Left", "\u2190"},   {"Right", "\u2192"}, {"Up", "\u2191"}, {"Down", "\u2193"},
      {"Return", "Enter"}, {"Keypad Enter", "Enter"}, {"Escape", "Esc"}};
  for (auto& [name, shown] : kShown)
    if (sdlName == name) return shown;
  return sdlName;
}
}  // namespace

std::string KeyHint::KeyName(const std::string& action) {
  std::vector<std::string> keys = eng::Input::KeyNames(action);
  return keys.empty() ? std::string() : Cap(keys.front());
}

std::string KeyHint::MoveKeys() {
  const std::pair<const char*, float> directions[] = {{DesktopControls::kMoveX, -1},
                                                      {DesktopControls::kMoveX, 1},
                                                      {DesktopControls::kMoveY, 1},
                                                      {DesktopControls::kMoveY, -1}};
  std::string out;
  for (auto& [axis, towards] : directions) {
    std::string one;
    for (const std::string& key : eng::Input::KeyNames(axis, towards)) one += (one.empty() ? "" : "/") + Cap(key);
    if (!one.empty()) out += (out.empty() ? "" : "  ") + one;
  }
  return out;
}

void KeyHint::Fields(eng::FieldVisitor& v) {
  v("action", action);
  v("label", label);
  v("backing", backing);
}

void KeyHint::Start() {
  eng::ui::Label* l = label ? label.get() : GetComponent<eng::ui::Label>();
  std::string text = action == kMove ? MoveKeys() : KeyName(action);
  if (l) l->text = text;
  if (text.empty()) {
    if (backing) backing->SetActive(false);
    if (l) l->gameObject()->SetActive(false);
  }
}

}  // namespace sb
