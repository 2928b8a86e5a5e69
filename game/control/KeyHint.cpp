/*
 * Builds the text of control hints from the keys bound to actions, then writes it to a label.
 * Start picks one of three forms: a whole line through Expand, the movement keys, or a single
 * action's key. Each form passes raw key names through Cap, and an empty result means there is
 * nothing to show, which hides the label and its backing.
 */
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
  // Names are matched whole; one that is not in the table, such as "Space", is shown unchanged.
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
    // Alternatives for one direction are joined by a slash; a direction without keys adds nothing,
    // not even the gap.
    for (const std::string& key : eng::Input::KeyNames(axis, towards)) one += (one.empty() ? "" : "/") + Cap(key);
    if (!one.empty()) out += (out.empty() ? "" : "  ") + one;
  }
  return out;
}

std::string KeyHint::CompactMoveKeys() {
  const std::pair<const char*, float> directions[] = {{DesktopControls::kMoveY, 1},
                                                      {DesktopControls::kMoveY, -1},
                                                      {DesktopControls::kMoveX, -1},
                                                      {DesktopControls::kMoveX, 1}};
  std::vector<std::string> caps;
  bool short_ = true;  // each cap one glyph (an arrow, a letter): written side by side
  for (auto& [axis, towards] : directions) {
    std::vector<std::string> keys = eng::Input::KeyNames(axis, towards);
    if (keys.empty()) continue;
    caps.push_back(Cap(keys.front()));
    // size() counts bytes, and an arrow takes three in UTF-8, hence the limit. One longer cap such
    // as "Space" puts slashes between all of them: "W/S/A/Space".
    short_ = short_ && caps.back().size() <= 3;
  }
  std::string out;
  for (const std::string& c : caps) out += (out.empty() || short_ ? "" : "/") + c;
  return out;
}

std::string KeyHint::Expand(const std::string& line) {
  // The parts are separated by three spaces; a part whose action has no key goes.
  std::string out;
  size_t start = 0;
  while (start <= line.size()) {
    size_t end = line.find("   ", start);
    std::string part = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool keep = true;
    // Each pass replaces the first placeholder left. With Confirm on Return and Back unbound,
    // "{Confirm} select   {Back} back" gives "Enter select": the second part's empty key clears
    // keep and drops its words too.
    for (size_t open; keep && (open = part.find('{')) != std::string::npos;) {
      size_t close = part.find('}', open);
      // An unclosed brace stays in the text as written.
      if (close == std::string::npos) break;
      std::string name = part.substr(open + 1, close - open - 1);
      std::string keys = name == kMove ? CompactMoveKeys() : KeyName(name);
      keep = !keys.empty();
      part = part.substr(0, open) + keys + part.substr(close + 1);
    }
    if (keep && !part.empty()) out += (out.empty() ? "" : "   ") + part;
    if (end == std::string::npos) break;
    start = end + 3;
  }
  return out;
}

void KeyHint::Fields(eng::FieldVisitor& v) {
  v("action", action);
  v("line", line);
  v("label", label);
  v("backing", backing);
}

void KeyHint::Start() {
  eng::ui::Label* l = label ? label.get() : GetComponent<eng::ui::Label>();
  // A non-empty line takes precedence over action.
  std::string text = !line.empty() ? Expand(line) : action == kMove ? MoveKeys() : KeyName(action);
  if (l) l->text = text;
  if (text.empty()) {
    if (backing) backing->SetActive(false);
    if (l) l->gameObject()->SetActive(false);
  }
}

}  // namespace sb
