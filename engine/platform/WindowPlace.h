#pragma once
// Where and how big the window was when the player last closed it, kept in the
// configuration directory as window.txt: one line "x y width height fullscreen".
// The file is the player's to edit, so what it says is checked against the displays
// before a window is opened there.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

struct WindowPlace {
  bool placed = false;  // x and y hold a place; otherwise the window opens centred
  int x = 0, y = 0;
  int width = 1280, height = 720;
  bool fullscreen = false;
};

// A display's area in the desktop's coordinates.
struct DisplayArea {
  int x = 0, y = 0, w = 0, h = 0;
};

inline constexpr int kMinWindowWidth = 320, kMinWindowHeight = 200;

// The place a window.txt line gives; nothing, with the reason, when it is not five whole
// numbers or the size is below kMinWindowWidth x kMinWindowHeight.
std::optional<WindowPlace> ParseWindowPlace(std::string_view text, std::string* whyNot = nullptr);
// The place made to fit the displays: a place on no display any more (a monitor
// unplugged) opens centred on the first one, and a window larger than the display it
// opens on is made as large as that display. With no display known, the place is kept.
WindowPlace FitToDisplays(WindowPlace place, std::span<const DisplayArea> displays);
// The line ParseWindowPlace reads back.
std::string FormatWindowPlace(const WindowPlace& place);

}  // namespace eng
