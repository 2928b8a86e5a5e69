// The way from a plain start to a match and back, played through a real window: under a
// virtual X server the game starts with no option, and xdotool, at the keyboard only,
// takes the daily reward, opens the settings, turns the music up, closes them, starts a match with Enter, fights,
// pauses with Esc and goes Home. The game's log says where the keys went; the store
// keeps the new volume. F12 takes pictures of the menu, the settings and the fight on the
// way; with SILKBRAWL_KEEP_SCREENSHOTS set to a folder they are kept there (menu.png,
// settings.png, fight.png), as .ci/screenshots does.
#include <gtest/gtest.h>

#include "support/ReturningPlayer.h"
#include "support/WindowSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/Picture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSession = R"sh(
key() { xdotool key --window "$wid" "$1"; sleep 0.25; }
# F12, then the picture it saved moved to $dir/NAME.png; then long enough for its
# "saved" line to leave the screen before the next one.
export XDG_PICTURES_DIR="$dir/pictures"
shot() {
  local n; n=$(grep -c "Screenshot saved to" "$out")
  xdotool key --window "$wid" F12
  for i in $(seq 1 200); do [ "$(grep -c 'Screenshot saved to' "$out")" -gt "$n" ] && break; sleep 0.05; done
  local f; f=$(ls -t "$dir/pictures/silkbrawl/"*.png 2>/dev/null | head -n 1)
  if [ -n "$f" ]; then mv "$f" "$dir/$1.png"; else echo "no picture of the $1"; fi
  sleep 3.2
}
start --seed 3
# A first start offers the daily reward; Backspace takes it plainly and the menu comes.
if ! wait_for "Load new daily reward"; then echo "no daily reward on a first start"; kill "$pid" 2>/dev/null; exit 3; fi
if ! find_window; then echo "no window"; kill "$pid"; exit 4; fi
xdotool windowfocus --sync "$wid" 2>/dev/null
sleep 1
key BackSpace
if ! wait_for "Show Button Menu"; then echo "the menu never came"; kill "$pid" 2>/dev/null; exit 3; fi
sleep 1.5
shot menu
key Escape; wait_for "settings: open" || { echo "Esc did not open the settings"; exit 5; }
key Down; wait_for "focus: SettingUI/Music" || { echo "Down did not reach the music"; exit 6; }
key Right
sleep 0.5
shot settings
key Escape; wait_for "settings: closed" || { echo "Esc did not close the settings"; exit 7; }
sleep 0.4
key Return; wait_for "match: loadout" || { echo "Enter did not start a match"; exit 8; }
sleep 0.3
key Return; wait_for "match: fight" || { echo "Enter did not start the fight"; exit 9; }
sleep 4.5
shot fight
key Escape; wait_for "settings: open in a match" || { echo "Esc did not pause the match"; exit 10; }
for i in 1 2 3 4 5 6; do key Down; done
key Left; wait_for "focus: SettingUI/Home" || { echo "the keys did not reach Home"; exit 11; }
key Return; wait_for "settings: home" || { echo "Enter did not go home"; exit 12; }
sleep 1.5
kill "$pid" 2>/dev/null
wait "$pid"
echo "done"
)sh";

std::string Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return std::to_string(n);
}

TEST(FrontDoorSession, FromAPlainStartToAMatchAndHomeWithTheKeyboard) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  if (!sbtest::ToolInstalled("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-front-door-" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir / "data" / "silkbrawl"));  // a returning player
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  std::string music;
  const fs::path store = dir / "data" / "silkbrawl" / "store.db";
  if (FILE* p = popen(("sqlite3 '" + store.string() + "' \"select value from kv where key = 'Music'\"").c_str(), "r")) {
    char buf[64] = {};
    if (fgets(buf, sizeof buf, p)) music = buf;
    pclose(p);
  }
  std::vector<std::string> pictures;
  const char* keep = std::getenv("SILKBRAWL_KEEP_SCREENSHOTS");
  for (const char* name : {"menu", "settings", "fight"}) {
    const fs::path png = dir / (std::string(name) + ".png");
    auto picture = eng::LoadPicture(png.string());
    if (picture && picture->width == 1280 && picture->height == 720) pictures.push_back(name);
    if (keep && *keep && fs::exists(png)) {
      fs::create_directories(keep);
      fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
    }
  }
  fs::remove_all(dir);

  const std::string log = game.str();
  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + log);
  ASSERT_NE(session.find("done"), std::string::npos);
  EXPECT_EQ(music.substr(0, 3), "0.6") << "the music was turned up a step and stored";
  // In this order.
  const char* expected[] = {"Show Button Menu", "settings: open",   "settings: closed",
                            "match: loadout",   "match: fight",     "settings: open in a match (paused)",
                            "settings: home",   "Show Button Menu"};
  size_t at = 0;
  for (const char* line : expected) {
    size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
    at = found + 1;
  }
  EXPECT_EQ(Count(log, "match: fight"), "1");
  EXPECT_EQ(pictures, (std::vector<std::string>{"menu", "settings", "fight"})) << "F12 saved a full frame of each";
}

}  // namespace
