// A real mouse on a real window: the ui-test stage runs under a virtual X server and
// xdotool clicks its Play button, then its Quit button, at their window pixels.
#include <gtest/gtest.h>

#include "support/WindowSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts the game, waits until its first frame is on the window, clicks, and waits for
// the program to end. The pixels are the stage's layout on its 1280 x 720 window.
constexpr const char* kSession = R"(
start --stage ui-test --seconds 60
if ! wait_for "ui-test: ready"; then echo "the stage never became ready"; kill "$pid" 2>/dev/null; exit 3; fi
if ! find_window; then echo "no window"; kill "$pid"; exit 4; fi
xdotool mousemove --window "$wid" 220 220 click 1
wait_for "clicked: Play" || echo "Play did not report a click"
xdotool mousemove --window "$wid" 220 490 click 1
for i in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill "$pid" 2>/dev/null
wait "$pid"
echo "exit $?"
)";

TEST(UiClick, AButtonClickedWithTheMouseReportsItsClick) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-click-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  fs::remove_all(dir);

  const std::string log = game.str();
  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + log);
  size_t play = log.find("clicked: Play\n"), quit = log.find("clicked: Quit\n");
  ASSERT_NE(play, std::string::npos);
  ASSERT_NE(quit, std::string::npos);
  EXPECT_LT(play, quit);
  // Each click reached one button only, and Quit ended the program cleanly.
  size_t clicks = 0;
  for (size_t at = log.find("clicked: "); at != std::string::npos; at = log.find("clicked: ", at + 1)) clicks++;
  EXPECT_EQ(clicks, 2u);
  EXPECT_NE(session.find("exit 0"), std::string::npos);
}

}  // namespace
