// The window reopens where the player left it: a played run (no fixed length) is moved
// and resized, closed, and the next one opens there; F11 switches full screen and the
// choice is kept too; a damaged place file is reported and passed over. Runs under a virtual X server with xdotool.
#include <gtest/gtest.h>

#include "engine/platform/WindowPlace.h"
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
echo "-2147483648 0 16384 16384 0" > "$dir/config/silkbrawl/window.txt"
run
echo "huge opened $(xdotool getwindowgeometry "$wid" | tr '\n' ' ')"
kill "$pid"; wait "$pid"; echo "huge place exit $?"
echo "huge saved $(cat "$dir/config/silkbrawl/window.txt")"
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
  // A place on no display and a size larger than any: the window opens on the screen,
  // as large as it, and that is what is kept.
  EXPECT_NE(session.find("huge place exit 0"), std::string::npos);
  EXPECT_NE(session.find("Geometry: 1600x900"), std::string::npos);
  EXPECT_NE(session.find("huge saved 0 0 1600 900 0"), std::string::npos);
}

TEST(WindowPlace, ThePlaceFileIsFittedToTheDisplays) {
  const eng::DisplayArea displays[] = {{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
  struct Case {
    const char* file;
    bool reads;
    int x, y, width, height;
  } cases[] = {
      {"50 60 900 500 0", true, 50, 60, 900, 500},
      {"1400 100 1600 900 1", true, 1400, 100, 1600, 900},  // on the second display
      {"0 0 16384 16384 0", true, 0, 0, 1280, 720},         // no larger than its display
      {"-2147483648 0 800 600 0", true, 240, 60, 800, 600},  // on no display: centred on the first
      {"2147483647 2147483647 2147483647 2147483647 0", true, 0, 0, 1280, 720},
      {"-9280 0 12802800 15600 1", true, 0, 0, 1280, 720},  // wide enough to reach the second: it does not
      {"10 10 100 100 0", false, 0, 0, 1280, 720},          // below 320 x 200
      {"10 10 2147483648 600 0", false, 0, 0, 1280, 720},   // not an int
      {"wide 12 tall", false, 0, 0, 1280, 720},
      {"1 2 900 500 0 7", false, 0, 0, 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string why;
    std::optional<eng::WindowPlace> read = eng::ParseWindowPlace(c.file, &why);
    EXPECT_EQ(read.has_value(), c.reads);
    if (!read) {
      EXPECT_NE(why.find("line 1:"), std::string::npos) << why;
    }
    eng::WindowPlace fitted = eng::FitToDisplays(read.value_or(eng::WindowPlace{}), displays);
    EXPECT_EQ(fitted.x, c.x);
    EXPECT_EQ(fitted.y, c.y);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
    std::optional<eng::WindowPlace> back = eng::ParseWindowPlace(eng::FormatWindowPlace(fitted));
    ASSERT_TRUE(back);
    EXPECT_EQ(eng::FormatWindowPlace(*back), eng::FormatWindowPlace(fitted)) << "what is written reads back";
  }
}

}  // namespace
