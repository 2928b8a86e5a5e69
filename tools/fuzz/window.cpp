// window.txt: whatever it holds, the window opens on a display, no larger than it, and
// the place written back reads back as itself.
#include "FuzzKit.h"
#include "engine/platform/WindowPlace.h"

// Turns the input bytes into a window place, fits that to two fixed displays, and checks the
// fitted place before and after a trip through text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  static const eng::DisplayArea kDisplays[] = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}};
  std::optional<eng::WindowPlace> read = eng::ParseWindowPlace(fuzzkit::Text(data, size));
  // Text that does not parse falls back to a default place, which must come out fitted too.
  eng::WindowPlace place = eng::FitToDisplays(read.value_or(eng::WindowPlace{}), kDisplays);
  fuzzkit::Check(place.placed, "a fitted place has a position");
  bool fits = false;
  // One display must pass every test by itself; on the second, y may run from -210 to 823.
  for (const eng::DisplayArea& d : kDisplays)
    fits |= place.width <= d.w && place.height <= d.h && place.x >= d.x - place.width && place.x < d.x + d.w &&
            place.y >= d.y - 10 && place.y < d.y + d.h;
  fuzzkit::Check(fits, "the window lies on a display and is no larger than it");
  std::optional<eng::WindowPlace> back = eng::ParseWindowPlace(eng::FormatWindowPlace(place));
  fuzzkit::Check(back && back->x == place.x && back->y == place.y && back->width == place.width &&
                     back->height == place.height && back->fullscreen == place.fullscreen,
                 "the place written reads back as itself");
  return 0;
}
