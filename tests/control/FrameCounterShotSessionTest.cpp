// The frame counter is part of what the player sees, so a picture of the window shows it:
// the same stretch of the settings screen played twice in a window, once with the
// counter switched on, and the last frame written as a picture each time. Runs under a
// virtual X server.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/render/Picture.h"
#include "support/ReturningPlayer.h"
#include "support/WindowSession.h"

namespace fs = std::filesystem;

namespace {

// Two runs with saves of their own: the counter's switch is pressed in the second only.
constexpr const char* kSession = R"sh(
run() {
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" --data-dir "$dir/$1" --seconds 14 --screenshot "$dir/$1.png" \
    --press DailyRewardUI/Claim@9 --press MenuUI/Settings@11 "${@:2}" >"$dir/$1.txt" 2>&1
  code=$?
  echo "$1: exit $code"
  [ "$code" = 0 ] || grep -v "^info" "$dir/$1.txt" | tail -n 5
}
run plain
run counted --press SettingUI/ShowFps@12
)sh";

// Near-white pixels in the top right corner, where the counter writes "NN fps".
int WhiteInCounterCorner(const eng::Picture& p) {
  int n = 0;
  for (int y = 2; y < 34; ++y)
    for (int x = p.width - 100; x < p.width - 2; ++x) {
      const eng::Rgba& c = p.at(x, y);
      n += c[0] > 200 && c[1] > 200 && c[2] > 200;
    }
  return n;
}

TEST(FrameCounterSession, AWindowsPictureShowsTheFrameCounterWhenItIsOn) {
  if (!sbtest::ToolInstalled("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-counter-shot-" + std::to_string(getpid()));
  // Returning players' starts: the front door's menu, not the first run's lesson.
  ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir / "plain"));
  ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir / "counted"));
  std::string session = sbtest::RunWindowSession(dir, kSession);
  std::optional<eng::Picture> plain = eng::LoadPicture((dir / "plain.png").string());
  std::optional<eng::Picture> counted = eng::LoadPicture((dir / "counted.png").string());
  fs::remove_all(dir);
  SCOPED_TRACE("session:\n" + session);
  EXPECT_NE(session.find("plain: exit 0"), std::string::npos);
  EXPECT_NE(session.find("counted: exit 0"), std::string::npos);
  ASSERT_TRUE(plain && counted) << "a picture is missing";
  const int without = WhiteInCounterCorner(*plain), with = WhiteInCounterCorner(*counted);
  EXPECT_GT(with, without + 40) << with << " white pixels in the corner with the counter, " << without << " without";
}

}  // namespace
