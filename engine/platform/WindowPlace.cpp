#include "engine/platform/WindowPlace.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace eng {

namespace {

// The next blank-separated word of `text` as an int; false at the end or for anything
// else, a number beyond an int's range included.
bool NextInt(std::string_view& text, int& out) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  size_t end = std::min(text.find_first_of(" \t\r\n"), text.size());
  auto [p, ec] = std::from_chars(text.data(), text.data() + end, out);
  bool ok = ec == std::errc{} && p == text.data() + end;
  text.remove_prefix(end);
  return ok;
}

// Whether enough of the window's title bar lies on the display to take hold of it, once
// the window is no wider than the display.
bool GraspableOn(const WindowPlace& p, const DisplayArea& d) {
  // In 64 bits: the file may hold any int, and the sums must not wrap.
  int64_t x = p.x, y = p.y, w = std::min(p.width, d.w);
  return x + w > int64_t{d.x} + 40 && x < int64_t{d.x} + d.w - 40 && y >= int64_t{d.y} - 10 &&
         y < int64_t{d.y} + d.h - 40;
}

}  // namespace

std::optional<WindowPlace> ParseWindowPlace(std::string_view text, std::string* whyNot) {
  WindowPlace p;
  int full = 0;
  std::string_view rest = text.substr(0, text.find('\n'));
  if (!NextInt(rest, p.x) || !NextInt(rest, p.y) || !NextInt(rest, p.width) || !NextInt(rest, p.height) ||
      !NextInt(rest, full) || rest.find_first_not_of(" \t\r") != std::string_view::npos) {
    if (whyNot) *whyNot = "line 1: expected x y width height fullscreen";
    return std::nullopt;
  }
  if (p.width < kMinWindowWidth || p.height < kMinWindowHeight) {
    if (whyNot) *whyNot = "line 1: a window is at least 320 by 200";
    return std::nullopt;
  }
  p.placed = true;
  p.fullscreen = full != 0;
  return p;
}

WindowPlace FitToDisplays(WindowPlace place, std::span<const DisplayArea> displays) {
  if (displays.empty()) return place;
  const DisplayArea* on = nullptr;
  if (place.placed)
    for (const DisplayArea& d : displays)
      if (GraspableOn(place, d)) {
        on = &d;
        break;
      }
  const DisplayArea& d = on ? *on : displays.front();
  place.width = std::clamp(place.width, std::min(kMinWindowWidth, d.w), std::max(d.w, 1));
  place.height = std::clamp(place.height, std::min(kMinWindowHeight, d.h), std::max(d.h, 1));
  if (!on) {
    place.x = d.x + (d.w - place.width) / 2;
    place.y = d.y + (d.h - place.height) / 2;
    place.placed = true;
  }
  return place;
}

std::string FormatWindowPlace(const WindowPlace& p) {
  return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
         std::to_string(p.height) + " " + (p.fullscreen ? "1" : "0") + "\n";
}

}  // namespace eng
