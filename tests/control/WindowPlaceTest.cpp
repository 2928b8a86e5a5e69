// The window reopens where the player left it: a played run (no fixed length) is moved
// and resized, closed, and the next one opens there; F11 switches full screen and the
// choice is kept too; a damaged place file is reported and passed over. Runs under a virtual X server with xdotool.
#include <gtest/gtest.h>

#include "support/WindowSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSession = R"sh(
run() {
  start --stage controls
  wait_for "controls: ready"
  find_window
}
run
# The game learns of the move from its event queue: give a busy machine time to deliver it.
xdotool windowsize --sync "$wid" 900 500; xdotool windowmove --sync "$wid" 50 60; sleep 2
kill "$pid"; wait "$pid"; echo "first exit $?"
echo "saved $(cat "$dir/config/silkbrawl/window.txt")"
run
echo "reopened $(xdotool getwindowgeometry "$wid" | tr '\n' ' ')"
xdotool key --window "$wid" F11; sleep 2
kill "$pid"; wait "$pid"
echo "after F11 $(cat "$dir/config/silkbrawl/window.txt")"
echo "wide 12 tall" > "$dir/config/silkbrawl/window.txt"
run
kill "$pid"; wait "$pid"; echo "broken place exit $?"
grep "Window place" "$dir/game.txt"
)sh";

TEST(WindowPlace, APlayedRunReopensWhereTheLastOneClosed) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-place-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession, "1600x900x24");
  fs::remove_all(dir);
  SCOPED_TRACE("session:\n" + session);
  EXPECT_NE(session.find("first exit 0"), std::string::npos);
  EXPECT_NE(session.find("saved 50 60 900 500 0"), std::string::npos);
  EXPECT_NE(session.find("Position: 50,60"), std::string::npos);
  EXPECT_NE(session.find("Geometry: 900x500"), std::string::npos);
  // Full screen is kept, with the windowed place to come back to.
  EXPECT_NE(session.find("after F11 50 60 900 500 1"), std::string::npos);
  // A file that does not read is reported with its name and line, and the game opens.
  EXPECT_NE(session.find("broken place exit 0"), std::string::npos);
  EXPECT_NE(session.find("window.txt: line 1:"), std::string::npos);
}

}  // namespace
