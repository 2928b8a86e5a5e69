// Every test program runs without a display or a sound card unless the caller asks for
// one: SDL's dummy drivers, set before any test starts. A test that starts the game in a
// real window (under Xvfb) clears them for that child.
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
  ::setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
  ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  return true;
}();
}  // namespace
