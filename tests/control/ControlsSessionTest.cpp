// Real keys and a real mouse on a real window: the controls stage runs under a virtual
// X server; xdotool holds Right, taps Space, holds J, drags the stick to the left and
// clicks the fire button, and the stage reports what the creature and its hand were told
// and that the creature jumped.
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

// The pixels are the stage's layout on a 1280 x 720 window: the stick rests at (200,
// 530), the fire button at (1010, 628).
constexpr const char* kSession = R"sh(
start --stage controls --seconds 30
if ! wait_for "controls: ready"; then echo "the stage never became ready"; kill "$pid" 2>/dev/null; exit 3; fi
if ! find_window; then echo "no window"; kill "$pid"; exit 4; fi
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1  # the creature lands
xdotool keydown --window "$wid" Right; wait_for "move (1.00, 0.00)"
xdotool key --window "$wid" space; wait_for "controls: jump"
xdotool keydown --window "$wid" j; wait_for "fire pressed"
xdotool keyup --window "$wid" j; wait_for "fire released"
xdotool keyup --window "$wid" Right; wait_for "stop"
xdotool mousemove --window "$wid" 200 530 mousedown 1; sleep 0.1
xdotool mousemove --window "$wid" 110 530; wait_for "move (-1.00, 0.00)"
xdotool mouseup 1; sleep 0.3
xdotool mousemove --window "$wid" 1010 628 mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.3
kill "$pid" 2>/dev/null
wait "$pid"
echo "done"
)sh";

TEST(ControlsSession, KeysAndTheMouseReachTheCreatureThroughTheWindow) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-controls-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  bool wroteConfig = fs::exists(dir / "config" / "silkbrawl" / "window.txt");
  fs::remove_all(dir);

  const std::string log = game.str();
  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + log);
  // In this order, each once at least.
  const char* expected[] = {"controls: ready",        "controls: move (1.00, 0.00)",  "controls: jump\n",
                            "controls: fire pressed", "controls: fire released",      "controls: stop",
                            "controls: move (-1.00, 0.00)", "controls: stop",        "controls: fire pressed",
                            "controls: fire released"};
  size_t at = 0;
  for (const char* line : expected) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line;
    at = found + 1;
  }
  EXPECT_EQ(log.find("Controls:"), std::string::npos) << "the shipped controls file has a fault";
  EXPECT_FALSE(wroteConfig) << "a scripted run keeps the player's window place as it was";
}

}  // namespace
