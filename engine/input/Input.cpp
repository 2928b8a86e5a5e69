/*
 * Turns raw key, pad and pointer events into state that game code queries by action name, and
 * passes vibration requests to the pads. BeginFrame has to come before a frame's events, as it
 * clears the press and release sets that the Down and Up queries read; held keys, buttons and
 * pointers carry over. Queries walk the list of bindings, which is parsed from mapping text and
 * falls back to the default mapping on first use. All of it lives in function-local statics shared
 * by the whole program.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/storage/Files.h"

namespace eng {

namespace {

enum class Kind { Key, Button, Axis };
// Ties one control to an action; an action may have many. The code is an SDL scancode, pad button
// or pad axis, depending on the kind, and for an axis the value multiplies the reading.
struct Binding {
  std::string action;
  Kind kind;
  int code;
  float value;  // key/button: what it adds to the action's axis
};

struct State {
  std::vector<Binding> bindings;
  // The first set holds what is down now; the other two hold changes since BeginFrame. A key
  // tapped within one frame is in both change sets but no longer in the held one.
  std::set<int> keys, keysDown, keysUp;
  std::set<int> buttons, buttonsDown, buttonsUp;
  std::map<int, float> axes;
  std::map<int, Vec2> pointers;  // held pointers and where they are
  // Also covers pointers that hover without a press, and outlives a release.
  std::map<int, Vec2> lastSeen;
  std::vector<PointerEvent> events;
  Event<const PointerEvent&> onPointer;
  bool mappingLoaded = false;
};

State& S() {
  static State s;
  return s;
}

void EnsureMapping() {
  // The load made here is not an overlay, so it does not come back into this function.
  if (!S().mappingLoaded) Input::LoadMapping(Input::DefaultMapping());
}

// Records the event for polling, then tells listeners at once. Callers update the pointer maps
// first, so a listener that asks for positions sees the new state.
void Emit(PointerPhase phase, int id, Vec2 px, Vec2 delta) {
  PointerEvent e{phase, id, px, delta};
  S().events.push_back(e);
  S().onPointer.Invoke(e);
}

}  // namespace

namespace Input {

void BeginFrame() {
  auto& s = S();
  s.keysDown.clear();
  s.keysUp.clear();
  s.buttonsDown.clear();
  s.buttonsUp.clear();
  s.events.clear();
}

Event<const PointerEvent&>& onPointer() { return S().onPointer; }

void PointerDown(int id, Vec2 px) {
  auto& s = S();
  if (s.pointers.count(id)) return;  // a second press without a release (lost event)
  s.pointers[id] = px;
  s.lastSeen[id] = px;
  Emit(PointerPhase::Press, id, px, {});
}

void PointerUp(int id, Vec2 px) {
  auto& s = S();
  // A release with no matching press is dropped, so listeners get no unpaired Release.
  if (!s.pointers.erase(id)) return;
  s.lastSeen[id] = px;
  Emit(PointerPhase::Release, id, px, {});
}

void PointerMove(int id, Vec2 px) {
  auto& s = S();
  auto it = s.pointers.find(id);
  // Stored before the held check, so hovering updates the position without raising an event.
  s.lastSeen[id] = px;
  if (it == s.pointers.end()) return;
  // Measured from the last drag, not from the press: moving from (10, 10) to (13, 10) gives (3,
  // 0).
  Vec2 d = px - it->second;
  if (d == Vec2{}) return;
  it->second = px;
  Emit(PointerPhase::Drag, id, px, d);
}

const std::vector<PointerEvent>& pointerEvents() { return S().events; }
bool IsPointerDown(int id) { return S().pointers.count(id) > 0; }
Vec2 PointerPosition(int id) {
  auto it = S().lastSeen.find(id);
  return it == S().lastSeen.end() ? Vec2{} : it->second;
}
void PointerLeft(int id) {
  // A pointer still held keeps its position, since its drag may go on outside the window.
  if (!S().pointers.count(id)) S().lastSeen.erase(id);
}
bool HasPointerPosition(int id) { return S().lastSeen.count(id) > 0; }

const char* DefaultMapping() {
  return R"(# action  device  control  [axis value]
MoveX  key Left -1
MoveX  key Right +1
MoveX  key A -1
MoveX  key D +1
MoveX  button dpleft -1
MoveX  button dpright +1
MoveX  axis leftx
MoveY  key Down -1
MoveY  key Up +1
MoveY  key S -1
MoveY  key W +1
MoveY  button dpdown -1
MoveY  button dpup +1
MoveY  axis lefty
Jump   key Space
Jump   button a
Fire   key J
Fire   button x
Fire   axis righttrigger
PickUp key K
PickUp button b
PickUp button y
Pause  key Escape
Pause  button start
Confirm key Return
Confirm key Keypad_Enter
Confirm button a
Back   key Backspace
Back   button b
)";
}

namespace {
// The bindings the text gives; the lines that cannot be read go to `problems`.
std::vector<Binding> ParseMapping(const std::string& text, std::vector<std::string>& problems) {
  std::vector<Binding> out;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // A line that is all comment becomes empty and is skipped below, yet it still counts towards
    // the line numbers in messages.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string action, device, control, value;
    if (!(ls >> action)) continue;
    if (!(ls >> device >> control)) {
      problems.push_back("line " + std::to_string(n) + ": expected an action, a device and a control");
      continue;
    }
    ls >> value;
    // A control with no value written counts as a full push in the positive direction.
    float v = 1;
    if (!value.empty()) {
      char* end = nullptr;
      v = std::strtof(value.c_str(), &end);
      // The whole word must be a number: "1x" stops at the x and is reported.
      if (!end || *end || std::isnan(v)) {
        problems.push_back("line " + std::to_string(n) + ": not a number: " + value);
        continue;
      }
      // A written value of -3 becomes -1, so one binding cannot exceed a full push.
      v = Mathf::Clamp(v, -1, 1);
    }
    Binding b{action, Kind::Key, -1, v};
    if (device == "key") {
      // Key names with spaces ("Left Shift") are written with underscores.
      std::replace(control.begin(), control.end(), '_', ' ');
      b.code = SDL_GetScancodeFromName(control.c_str());
      // SDL reports an unknown key as 0 but an unknown button or axis as -1; mapping the key case
      // to -1 lets one test below serve all three.
      if (b.code == SDL_SCANCODE_UNKNOWN) b.code = -1;
    } else if (device == "button") {
      b.kind = Kind::Button;
      b.code = SDL_GameControllerGetButtonFromString(control.c_str());
    } else if (device == "axis") {
      b.kind = Kind::Axis;
      b.code = SDL_GameControllerGetAxisFromString(control.c_str());
    } else {
      problems.push_back("line " + std::to_string(n) + ": unknown device " + device);
      continue;
    }
    if (b.code < 0) {
      problems.push_back("line " + std::to_string(n) + ": unknown " + device + " " + control);
      continue;
    }
    out.push_back(b);
  }
  return out;
}
}  // namespace

// Parses without touching the live bindings, so it can be used while the game's mapping stays as
// it is.
std::vector<std::string> CheckMapping(const std::string& text) {
  std::vector<std::string> problems;
  ParseMapping(text, problems);
  return problems;
}

// Installs the readable lines and returns the problems with the rest; a bad line does not reject
// the whole text.
std::vector<std::string> LoadMapping(const std::string& text, bool overlay) {
  std::vector<std::string> problems;
  std::vector<Binding> out = ParseMapping(text, problems);
  if (overlay) {
    EnsureMapping();
    // An overlay replaces bindings action by action. If it binds Jump to one key, the earlier Jump
    // bindings all go and MoveX stays. An action whose overlay lines all failed to parse is not in
    // this set, so it keeps its old controls.
    std::set<std::string> rebound;
    for (auto& b : out) rebound.insert(b.action);
    std::vector<Binding> kept;
    for (auto& b : S().bindings)
      if (!rebound.count(b.action)) kept.push_back(b);
    kept.insert(kept.end(), out.begin(), out.end());
    out = std::move(kept);
  }
  S().bindings = std::move(out);
  S().mappingLoaded = true;
  return problems;
}

std::vector<std::string> LoadMappingFile(const std::string& path, bool overlay) {
  std::string why;
  std::optional<std::string> text = ReadFile(path, &why);
  // An unreadable overlay changes nothing, whereas an unreadable base mapping is replaced by the
  // default so the game still has controls.
  if (!text) {
    std::string cannot = "cannot read " + path + (why.empty() ? std::string() : " (" + why + ")");
    if (overlay) return {cannot + "; keeping the mapping as it was"};
    LoadMapping(DefaultMapping());
    return {cannot + "; using the default mapping"};
  }
  std::vector<std::string> problems = LoadMapping(*text, overlay);
  // Puts the path in front, so the message reads as path, line, problem.
  for (auto& p : problems) p = path + ": " + p;
  return problems;
}

// --check-content reads the shipped mapping as the windowed game does.
ENG_CONTENT_CHECK("controls", []() {
  std::vector<AssetError> faults;
  const std::string path = Assets::ContentDir() + "/input/controls.txt";
  const std::string shown = "content/input/controls.txt";
  std::string why;
  std::optional<std::string> text = ReadFile(path, &why);
  if (!text) {
    faults.emplace_back(shown, "", "cannot read the file" + (why.empty() ? std::string() : ": " + why));
    return faults;
  }
  for (const std::string& problem : CheckMapping(*text)) {
    // Relies on ParseMapping starting its messages with "line N: "; the first separator splits the
    // place from the text.
    size_t colon = problem.find(": ");  // "line 3: unknown key Spcae"
    faults.emplace_back(shown, problem.substr(0, colon), problem.substr(colon + 2));
  }
  return faults;
})

std::string ConfigDir() {
  // A relative XDG path is to be ignored, as the base-directory rules say.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/silkbrawl";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/silkbrawl";
  // Empty means that neither variable gave a usable directory, so callers must check before
  // appending a file name.
  return {};
}

void KeyDown(int sc) {
  // The insert succeeds just for a key not yet held, so keyboard auto-repeat does not count as a
  // fresh press.
  if (S().keys.insert(sc).second) S().keysDown.insert(sc);
}
void KeyUp(int sc) {
  // A release for a key not held is ignored, for example after ReleaseAll has already let it go.
  if (S().keys.erase(sc)) S().keysUp.insert(sc);
}
void PadButtonDown(int b) {
  if (S().buttons.insert(b).second) S().buttonsDown.insert(b);
}
void PadButtonUp(int b) {
  if (S().buttons.erase(b)) S().buttonsUp.insert(b);
}
void PadAxis(int axis, float value) { S().axes[axis] = Mathf::Clamp(value, -1, 1); }

// Lets go of everything as if the player had, so GetButtonUp and pointer listeners see ordinary
// releases. Axes have no release event and simply go back to nothing.
void ReleaseAll() {
  auto& s = S();
  for (int k : s.keys) s.keysUp.insert(k);
  for (int b : s.buttons) s.buttonsUp.insert(b);
  s.keys.clear();
  s.buttons.clear();
  s.axes.clear();
  // A copy, because PointerUp erases from the map being walked.
  auto held = s.pointers;
  for (auto& [id, px] : held) PointerUp(id, px);
}

float AxisDeadZone() { return 0.2f; }

// Lists the keys bound to an action whose value points the way of the second argument. With the
// default mapping, MoveX towards -1 gives Left and A; towards 0 gives the keys for both
// directions, since every product is then 0.
std::vector<std::string> KeyNames(const std::string& action, float towards) {
  EnsureMapping();
  std::vector<std::string> out;
  for (auto& b : S().bindings)
    if (b.action == action && b.kind == Kind::Key && b.value * towards >= 0)
      out.push_back(SDL_GetScancodeName(static_cast<SDL_Scancode>(b.code)));
  return out;
}

namespace {
template <class Pred>
bool AnyBinding(const std::string& action, Pred pred) {
  // Loading may replace the bindings, so it must come before the loop starts.
  EnsureMapping();
  for (auto& b : S().bindings)
    if (b.action == action && pred(b)) return true;
  return false;
}
}  // namespace

bool GetButton(const std::string& action) {
  auto& s = S();
  return AnyBinding(action, [&](const Binding& b) {
    switch (b.kind) {
      case Kind::Key: return s.keys.count(b.code) > 0;
      case Kind::Button: return s.buttons.count(b.code) > 0;
      case Kind::Axis: {
        auto it = s.axes.find(b.code);
        // An axis counts as a button past half travel in either direction, well above the dead
        // zone: a trigger at 0.4 shows in GetAxis but does not fire.
        return it != s.axes.end() && std::fabs(it->second) > 0.5f;
      }
    }
    return false;
  });
}
bool GetButtonDown(const std::string& action) {
  auto& s = S();
  return AnyBinding(action, [&](const Binding& b) {
    // Axis bindings have no press edge here, so pulling a trigger does not make this true;
    // GetButtonUp treats them the same way.
    return (b.kind == Kind::Key && s.keysDown.count(b.code)) || (b.kind == Kind::Button && s.buttonsDown.count(b.code));
  });
}
bool GetButtonUp(const std::string& action) {
  auto& s = S();
  return AnyBinding(action, [&](const Binding& b) {
    return (b.kind == Kind::Key && s.keysUp.count(b.code)) || (b.kind == Kind::Button && s.buttonsUp.count(b.code));
  });
}

// Keys and buttons are summed apart from the sticks and win when their sum is not zero. Left and A
// together give -2, clamped to -1; Left and Right cancel, and the stick reading is returned
// instead.
float GetAxis(const std::string& action) {
  EnsureMapping();
  auto& s = S();
  float digital = 0, analog = 0;
  for (auto& b : s.bindings) {
    if (b.action != action) continue;
    if (b.kind == Kind::Key && s.keys.count(b.code)) digital += b.value;
    if (b.kind == Kind::Button && s.buttons.count(b.code)) digital += b.value;
    if (b.kind == Kind::Axis) {
      auto it = s.axes.find(b.code);
      if (it != s.axes.end() && std::fabs(it->second) > AxisDeadZone() && std::fabs(it->second) > std::fabs(analog))
        analog = it->second * b.value;
    }
  }
  if (digital != 0) return Mathf::Clamp(digital, -1, 1);
  return analog;
}

// Sums the presses begun this frame, so a held direction counts once, as when stepping through a
// menu. Sticks are left out.
float GetAxisDown(const std::string& action) {
  EnsureMapping();
  auto& s = S();
  float push = 0;
  for (auto& b : s.bindings) {
    if (b.action != action) continue;
    if (b.kind == Kind::Key && s.keysDown.count(b.code)) push += b.value;
    if (b.kind == Kind::Button && s.buttonsDown.count(b.code)) push += b.value;
  }
  return Mathf::Clamp(push, -1, 1);
}

void Reset() {
  auto& s = S();
  s.keys.clear();
  s.keysDown.clear();
  s.keysUp.clear();
  s.buttons.clear();
  s.buttonsDown.clear();
  s.buttonsUp.clear();
  s.axes.clear();
  s.pointers.clear();
  s.lastSeen.clear();
  s.events.clear();
  // Listeners are dropped too, so anyone who needs pointer events must subscribe again after a
  // reset.
  s.onPointer.Clear();
  // Replaces any overlay or custom mapping with the default.
  LoadMapping(DefaultMapping());
}

}  // namespace Input

namespace Haptics {
namespace {
int& Count() {
  static int c = 0;
  return c;
}
std::function<void()>& Listener() {
  static std::function<void()> l;
  return l;
}
}  // namespace
namespace {
struct Devices {
  std::function<int()> rumblers;
  std::function<void()> rumble;
};
Devices& Pads() {
  static Devices d;
  return d;
}
}  // namespace
void Vibrate() {
  // Counted even when no pad can rumble, so the count tells of requests and not of actual
  // vibration.
  ++Count();
  if (Pads().rumble) Pads().rumble();
  if (Listener()) Listener()();
}
int count() { return Count(); }
void SetListener(std::function<void()> l) { Listener() = std::move(l); }
void SetDevices(std::function<int()> rumblers, std::function<void()> rumble) {
  Pads() = {std::move(rumblers), std::move(rumble)};
}
// Asks the device callback afresh on each call, and gives 0 when none is set.
int Rumblers() { return Pads().rumblers ? Pads().rumblers() : 0; }
// Clears the count and the listener but leaves the device callbacks in place.
void Reset() {
  Count() = 0;
  Listener() = nullptr;
}
}  // namespace Haptics

}  // namespace eng
