/*
 * Translates each SDL event into a call on Input and keeps the table of open game controllers that
 * vibration also uses. Open fills that table with the pads already attached and hands Haptics two
 * callbacks that walk it; Handle then adds and removes pads as device events arrive. Open does
 * nothing unless SDL's game controller subsystem is already initialised. Close empties the table
 * and disconnects Haptics.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <map>

#include "engine/input/Input.h"

namespace eng::SdlInput {

namespace {
// Keyed by instance id, which stays with a pad while it is connected, unlike a device index. Each
// entry holds one open handle, closed on removal or in Close.
std::map<SDL_JoystickID, SDL_GameController*>& Pads() {
  static std::map<SDL_JoystickID, SDL_GameController*> m;
  return m;
}
void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // A pad found by Open can also be announced by an added event. SDL counts opens of the same
  // controller, so this close drops only the extra reference.
  if (Pads().count(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  Pads()[id] = c;
}
// Fingers report 0..1 of the touch surface, which on the desktop is the window.
Vec2 FingerPixels(const SDL_TouchFingerEvent& f) {
  int w = 1280, h = 720;
  if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
  else if (SDL_Window* focus = SDL_GetMouseFocus()) SDL_GetWindowSize(focus, &w, &h);
  // In a 1280x720 window, a finger at (0.5, 0.25) lands on pixel (640, 180).
  return {f.x * w, f.y * h};
}
// Keeping the low 30 bits makes the id non-negative, so a finger can't collide with kMousePointer,
// which is -1.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }
}  // namespace

// A vibration is a short, firm rumble: both motors for a little over a tenth of a second.
constexpr Uint16 kLowMotor = 0x6000, kHighMotor = 0xA000;
constexpr Uint32 kRumbleMs = 140;

void Open() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  Haptics::SetDevices(
      [] {
        int n = 0;
        for (auto& [id, c] : Pads()) n += SDL_GameControllerHasRumble(c) ? 1 : 0;
        return n;
      },
      [] {
        for (auto& [id, c] : Pads()) SDL_GameControllerRumble(c, kLowMotor, kHighMotor, kRumbleMs);
      });
}

void Close() {
  // The callbacks go first, as they use the handles closed below.
  Haptics::SetDevices({}, {});
  for (auto& [id, c] : Pads()) SDL_GameControllerClose(c);
  Pads().clear();
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events; without this test one tap would press twice.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerDown(Input::kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerUp(Input::kMousePointer, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Input::PointerMove(Input::kMousePointer, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_FINGERDOWN:
      Input::PointerDown(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger));
      break;
    case SDL_FINGERUP:
      Input::PointerUp(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      Input::PointerMove(FingerId(e.tfinger.fingerId), FingerPixels(e.tfinger));
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) Input::KeyDown(e.key.keysym.scancode);
      break;
    case SDL_KEYUP:
      Input::KeyUp(e.key.keysym.scancode);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index; in the removed event below it is an instance id.
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = Pads().find(e.cdevice.which); it != Pads().end()) {
        SDL_GameControllerClose(it->second);
        Pads().erase(it);
        // A pad unplugged with a button held may never report its release. This lets go of held
        // keys too.
        Input::ReleaseAll();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      Input::PadButtonDown(e.cbutton.button);
      break;
    case SDL_CONTROLLERBUTTONUP:
      Input::PadButtonUp(e.cbutton.button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      float v = e.caxis.value / 32767.f;
      // Screen y grows downwards on a stick; the game's up is +1.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
      Input::PadAxis(e.caxis.axis, v);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) Input::PointerLeft(Input::kMousePointer);
      break;
    default:
      break;
  }
}

}  // namespace eng::SdlInput
