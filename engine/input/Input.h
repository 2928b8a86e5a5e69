#pragma once
// Input devices turned into what the game uses: pointer press, release and drag with
// pixel positions (mouse and touch alike), and named actions from keys and gamepads
// through a plain-text mapping. The windowed loop feeds SDL events in; tests feed the
// same calls directly.
//
// Mapping file, one binding per line ('#' starts a comment):
//   Jump   key Space
//   Jump   button a
//   MoveX  key A -1        (an axis: the key pushes it to -1)
//   MoveX  key D +1
//   MoveX  axis leftx
// Key names are SDL's ("Space", "Left", "A"); gamepad names are SDL's game controller
// names ("a", "b", "x", "y", "start", "dpleft"; axes "leftx", "lefty", "righttrigger").
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {

enum class PointerPhase { Press, Release, Drag };

struct PointerEvent {
  PointerPhase phase;
  int pointerId;   // kMousePointer for the mouse, a finger id otherwise
  Vec2 position;   // pixels, origin top-left
  Vec2 delta;      // drag: movement since the last event of this pointer
};

namespace Input {

inline constexpr int kMousePointer = -1;

// Called by the loop at the start of each frame: clears this frame's presses/releases.
void BeginFrame();

// --- pointers ---
// Subscribers hear every pointer event as it arrives (the UI room routes them to widgets).
Event<const PointerEvent&>& onPointer();
void PointerDown(int pointerId, Vec2 px);
void PointerUp(int pointerId, Vec2 px);
void PointerMove(int pointerId, Vec2 px);  // a drag only while that pointer is down
const std::vector<PointerEvent>& pointerEvents();  // this frame's, in order
bool IsPointerDown(int pointerId);
Vec2 PointerPosition(int pointerId);
// The mouse left the window: it has no position until it moves in again.
void PointerLeft(int pointerId);
// Whether the pointer has a position over the window (the mouse: since it last moved in).
bool HasPointerPosition(int pointerId);

// --- actions ---
// Replaces the mapping; returns the lines that could not be read ("line 3: ..."), which
// are left out. With `overlay`, only the actions the text binds are replaced and every
// other action keeps its bindings: a player's file lists just what it changes.
std::vector<std::string> LoadMapping(const std::string& text, bool overlay = false);
// The lines LoadMapping would report, without changing the mapping.
std::vector<std::string> CheckMapping(const std::string& text);
// Problems name the file ("<path>: line 3: ..."). A file that cannot be read is
// reported; it leaves an overlaid mapping as it was and otherwise restores the default.
std::vector<std::string> LoadMappingFile(const std::string& path, bool overlay = false);
// The player's configuration directory: $XDG_CONFIG_HOME/silkbrawl, else
// ~/.config/silkbrawl; empty when neither can be told.
std::string ConfigDir();
// The mapping used when there is no file, the same as the shipped controls file:
// arrows/WASD, Space, J, K, Escape, Enter, Backspace and a gamepad.
const char* DefaultMapping();

void KeyDown(int scancode);
void KeyUp(int scancode);
void PadButtonDown(int button);
void PadButtonUp(int button);
void PadAxis(int axis, float value);  // -1..1
void ReleaseAll();                    // focus lost: nothing stays held

bool GetButton(const std::string& action);      // held
bool GetButtonDown(const std::string& action);  // went down this frame
bool GetButtonUp(const std::string& action);    // went up this frame
float GetAxis(const std::string& action);       // -1..1; keys win over a resting stick
// The push of the keys and buttons of an axis that went down this frame, -1..1: a tap
// that went down and up within one frame still counts.
float GetAxisDown(const std::string& action);
float AxisDeadZone();
// The names of the keys bound to `action` ("Space", "J"), in the mapping's order, for
// hints on screen; with `towards` -1 or +1 only the keys that push its axis that way.
std::vector<std::string> KeyNames(const std::string& action, float towards = 0);

void Reset();  // forget everything held, events, and restore the default mapping

}  // namespace Input

// Vibration: on the desktop, a short rumble of every connected gamepad that can rumble
// (the window's input room connects them); with none, nothing is felt. Every call is
// counted, and a listener hears it (tests).
namespace Haptics {
void Vibrate();
int count();
void SetListener(std::function<void()> l);
// The pads: how many connected ones can rumble, and a short rumble of each.
void SetDevices(std::function<int()> rumblers, std::function<void()> rumble);
int Rumblers();
void Reset();  // the count and the listener; the devices stay connected
}  // namespace Haptics

}  // namespace eng
