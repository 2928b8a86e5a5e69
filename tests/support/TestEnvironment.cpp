// Every test program runs without a display or a sound card unless the caller asks for
// one: SDL's dummy drivers, set before any test starts. A test that starts the game in a
// real window (under Xvfb) clears them for that child.
//
// Nor does any test touch the player's own saves, settings, window place or log: the data,
// configuration and state directories point into a folder of this process, removed at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;

fs::path& Home() {
  static fs::path home;
  return home;
}

const bool kTestEnvironment = [] {
  ::setenv("SDL_VIDEODRIVER", "dummy", /*overwrite=*/0);
  ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  std::error_code ec;
  Home() = fs::temp_directory_path(ec) / ("silkbrawl-tests-" + std::to_string(::getpid()));
  fs::create_directories(Home() / "data", ec);
  fs::create_directories(Home() / "config", ec);
  ::setenv("XDG_DATA_HOME", (Home() / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (Home() / "config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (Home() / "state").c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Home(), ignored);
  });
  return true;
}();
}  // namespace
