// A quick match played through a real window: under a virtual X server xdotool presses
// the loadout's fight button, holds Right, taps Space and holds J, and at the end holds
// the mouse on the stick's area. The match's own report says where the creature went and
// whether it left the ground; the last frame, written while the fight goes on and the
// mouse steers, must show the stick and the three buttons over the arena and its
// backdrop, with the creature, marked, and an enemy in the camera's view.
#include <gtest/gtest.h>

#include "support/WindowSession.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/Picture.h"

namespace fs = std::filesystem;

namespace {

// Pixels of a 1280 x 720 window: the loadout's fight button sits at (640, 622).
constexpr const char* kSession = R"sh(
start --quick-match --report-play --seed 5 --seconds 22 --screenshot "$dir/fight.png"
if ! wait_for "match: loadout"; then echo "the loadout never opened"; kill "$pid" 2>/dev/null; exit 3; fi
if ! find_window; then echo "no window"; kill "$pid"; exit 4; fi
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 0.3
xdotool mousemove --window "$wid" 640 622 click 1
if ! wait_for "match: fight"; then echo "the fight never started"; kill "$pid" 2>/dev/null; exit 5; fi
xdotool mousemove --window "$wid" 640 300
xdotool keydown --window "$wid" Right; sleep 1
xdotool key --window "$wid" space; wait_for "match: off the ground"
xdotool keydown --window "$wid" j
sleep 6
xdotool mousemove --window "$wid" 200 530 mousedown 1
wait "$pid"
echo "game exit $?"
)sh";

struct Report {
  float x, y;
  int enemies, inView, fighters;
};

std::vector<Report> Reports(const std::string& log, size_t from) {
  static const std::regex line(R"(match: player at \((-?[0-9.]+), (-?[0-9.]+)\) enemies (\d+) points \d+ in view (\d+)/(\d+))");
  std::vector<Report> out;
  std::string rest = log.substr(from);
  for (std::sregex_iterator it(rest.begin(), rest.end(), line), end; it != end; ++it)
    out.push_back({std::stof((*it)[1]), std::stof((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])});
  return out;
}

// The button's face colour is the strongest channel a little off its centre (the icon
// sits in the middle).
int Strongest(const eng::Picture& p, int x, int y) {
  const eng::Rgba& c = p.at(x, y);
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (c[i] > c[best] + 30) best = i;
  if (best == 0 && !(c[0] > c[1] + 30 && c[0] > c[2] + 30)) return -1;
  return best;
}

TEST(QuickMatchSession, TheCreatureWalksJumpsAndIsFramedWithTheControlsOnScreen) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-quick-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  auto picture = eng::LoadPicture((dir / "fight.png").string());
  fs::remove_all(dir);

  const std::string log = game.str();
  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + log);
  size_t fight = log.find("match: fight");
  ASSERT_NE(fight, std::string::npos);
  EXPECT_LT(log.find("match: loadout"), fight);
  size_t jump = log.find("match: jump\n", fight);
  ASSERT_NE(jump, std::string::npos) << "Space never made the creature jump";
  EXPECT_NE(log.find("match: off the ground", jump), std::string::npos) << "the jump did not lift the creature";

  std::vector<Report> during = Reports(log, fight);
  ASSERT_GE(during.size(), 6u);
  // Right was held from the start of the fight: the creature went that way, as far as
  // the arena let it (the arena and the spawn point are drawn at random, and a wall may
  // stand close by, off which the jump then leaves), and it moved about.
  float gone = 0, furthest = during.front().x;
  for (const Report& r : during) {
    gone = std::max(gone, std::hypot(r.x - during.front().x, r.y - during.front().y));
    furthest = std::max(furthest, r.x);
  }
  EXPECT_GT(furthest - during.front().x, 5.f);
  EXPECT_GT(gone, 30.f);
  const Report& last = during.back();
  EXPECT_GT(last.enemies, 0) << "no enemy came";
  // A far enemy's pull fades and the view closes in on the player; one that comes near
  // is framed with it. In a slow (sanitizer) build the enemies come later in the session.
  bool framedTogether = false;
  for (const Report& r : during) framedTogether = framedTogether || (r.enemies > 0 && r.inView >= 2);
  EXPECT_TRUE(framedTogether) << "the camera never showed the creature with an enemy";

  if (log.find("the player's creature has no weapon hand") == std::string::npos) {
    EXPECT_NE(log.find("match: shots", jump), std::string::npos) << "J held, but the weapon never fired";
  }

  ASSERT_TRUE(picture) << "no screenshot";
  ASSERT_EQ(picture->width, 1280);
  // Green jump, red fire, blue pick-up, each a little left of its centre.
  EXPECT_EQ(Strongest(*picture, 1120, 600), 1) << "the jump button";
  EXPECT_EQ(Strongest(*picture, 970, 628), 0) << "the fire button";
  EXPECT_EQ(Strongest(*picture, 1127, 440), 2) << "the pick-up button";
  // The stick's base: a pale ring around its resting place.
  int pale = 0;
  for (int y = 440; y < 620; ++y)
    for (int x = 110; x < 290; ++x) {
      const eng::Rgba& c = picture->at(x, y);
      if (c[0] > 200 && c[1] > 200 && c[2] > 200) ++pale;
    }
  EXPECT_GT(pale, 400) << "the stick is not on screen";

  // Behind the arena, its style's backdrop, not the camera's plain clear colour; and the
  // player's creature under its gold chevron, somewhere below the HUD's level title and
  // clear of the buttons.
  int clear = 0, gold = 0;
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      const eng::Rgba& c = picture->at(x, y);
      if (std::abs(c[0] - 20) < 6 && std::abs(c[1] - 26) < 6 && std::abs(c[2] - 38) < 6) ++clear;
      bool buttons = x > 900 && y > 380;
      if (y > 90 && !buttons && c[0] > 230 && c[1] > 170 && c[1] < 225 && c[2] < 90) ++gold;
    }
  EXPECT_LT(clear, picture->width * picture->height / 50) << "a bare backdrop";
  EXPECT_GT(gold, 25) << "the player's creature is not marked";
}

}  // namespace
