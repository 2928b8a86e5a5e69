// F12 in a real window: the game saves a PNG of the frame into the pictures directory,
// named by date and time, and tells the player so on screen. Runs under a virtual X
// server with xdotool.
#include <gtest/gtest.h>

#include "support/WindowSession.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/Picture.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSession = R"sh(
export XDG_PICTURES_DIR="$dir/pictures"
start --stage controls --seconds 30
if ! wait_for "controls: ready"; then echo "the stage never became ready"; kill "$pid" 2>/dev/null; exit 3; fi
if ! find_window; then echo "no window"; kill "$pid"; exit 4; fi
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --window "$wid" F12
wait_for "Screenshot saved to" || echo "no first screenshot"
# What the X server shows while the message stands (three seconds): looked at three
# times, as a busy machine may be slow to draw the next frame.
for i in 1 2 3; do sleep 0.5; cp "$dir/Xvfb_screen0" "$dir/screen-$i.xwd"; done
xdotool key --window "$wid" F12
for i in $(seq 1 400); do [ "$(grep -c 'Screenshot saved to' "$out")" -ge 2 ] && break; sleep 0.05; done
kill "$pid" 2>/dev/null
wait "$pid"
echo "done"
)sh";

// The virtual X server's screen as it keeps it in its frame buffer file (XWD: a header of
// big-endian words, a colour map, then the rows; 32 bits a pixel at depth 24).
std::optional<eng::Picture> ReadScreen(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), {});
  auto word = [&](int i) {
    const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + 4 * i;
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  };
  if (d.size() < 100 || word(11) != 32) return std::nullopt;
  eng::Picture p;
  p.width = static_cast<int>(word(4));
  p.height = static_cast<int>(word(5));
  const size_t lsbFirst = word(7) == 0, stride = word(12), start = word(0) + size_t(word(19)) * 12;
  if (d.size() < start + stride * p.height) return std::nullopt;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const auto* px = reinterpret_cast<const unsigned char*>(d.data()) + start + y * stride + 4 * x;
      p.pixels.push_back(lsbFirst ? eng::Rgba{px[2], px[1], px[0], 255} : eng::Rgba{px[1], px[2], px[3], 255});
    }
  return p;
}

// Pixels near white in the band at the bottom of the frame where the message is written.
int WhiteInMessageBand(const eng::Picture& p) {
  int n = 0;
  for (int y = p.height - 70; y < p.height - 26; ++y)
    for (int x = p.width / 4; x < p.width * 3 / 4; ++x) {
      const eng::Rgba& c = p.at(x, y);
      n += c[0] > 220 && c[1] > 220 && c[2] > 220;
    }
  return n;
}

TEST(ScreenshotKeySession, F12SavesTheFrameAsAPngNamedByDateAndTime) {
  if (!sbtest::WindowToolsInstalled()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-f12-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string session = sbtest::RunWindowSession(dir, kSession, "1280x720x24 -fbdir " + dir.string());
  // The look at the screen that shows the most of the message.
  std::optional<eng::Picture> screen;
  for (int i = 1; i <= 3; ++i)
    if (auto s = ReadScreen(dir / ("screen-" + std::to_string(i) + ".xwd")))
      if (!screen || WhiteInMessageBand(*s) > WhiteInMessageBand(*screen)) screen = s;
  std::stringstream game;
  game << std::ifstream(dir / "game.txt").rdbuf();
  std::vector<fs::path> shots;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir / "pictures" / "silkbrawl", ec)) shots.push_back(e.path());
  std::sort(shots.begin(), shots.end());
  std::vector<eng::Picture> pictures;
  for (auto& s : shots)
    if (auto p = eng::LoadPicture(s.string())) pictures.push_back(*p);
  fs::remove_all(dir);

  SCOPED_TRACE("session:\n" + session + "\ngame:\n" + game.str());
  ASSERT_EQ(shots.size(), 2u);
  const std::regex name(R"(silkbrawl-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(-2)?\.png)");
  for (auto& s : shots) {
    EXPECT_TRUE(std::regex_match(s.filename().string(), name)) << s;
    EXPECT_NE(game.str().find("Screenshot saved to " + s.string()), std::string::npos) << s;
  }
  ASSERT_EQ(pictures.size(), 2u) << "not both read as pictures";
  for (auto& p : pictures) {
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 720);
    EXPECT_GT(eng::Summarize(p).distinctColours, 100) << "a blank frame";
  }
  // The message is on the screen, written in white over the bottom of the frame, but in
  // no picture: each is taken before it is drawn.
  ASSERT_TRUE(screen) << "the X server's screen could not be read";
  EXPECT_GT(WhiteInMessageBand(*screen), WhiteInMessageBand(pictures[0]) + 500)
      << WhiteInMessageBand(*screen) << " white on screen, " << WhiteInMessageBand(pictures[0]) << " in the picture";
}

}  // namespace
