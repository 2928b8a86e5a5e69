// With vsync off and a limit of 60 frames a second, ten seconds of the front door in a
// window draw about 600 frames and the game sleeps between them instead of spinning:
// its CPU time (its own, as the shell measures the finished process) stays well under
// one core, under half of one (drawn in software it takes about a fifth). Runs under a
// virtual X server.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/ReturningPlayer.h"
#include "support/WindowSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSession = R"sh(
TIMEFORMAT='cpu %U %S wall %R'
time env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" --seconds 10 --vsync off --frame-limit 60 >"$out" 2>&1
grep "frames:" "$out"
)sh";

TEST(FramePacing, TenSecondsAtALimitOf60DrawAbout600FramesAndSleepBetweenThem) {
  if (!sbtest::ToolInstalled("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
#if defined(__SANITIZE_ADDRESS__)
  // An instrumented build draws several times slower: its frame count and processor time
  // measure the sanitizer, not the loop's pacing.
  GTEST_SKIP() << "frame pacing is measured in the plain build";
#endif
  fs::path dir = fs::temp_directory_path() / ("silkbrawl-pacing-" + std::to_string(getpid()));
  // A returning player's start: the front door's menu, not the first run's lesson.
  ASSERT_TRUE(sbtest::MarkTutorialPlayed(dir / "data" / "silkbrawl"));
  std::string session = sbtest::RunWindowSession(dir, kSession);
  fs::remove_all(dir);
  SCOPED_TRACE("session:\n" + session);
  long frames = -1;
  double seconds = 0, user = -1, sys = 0, wall = 0;
  const size_t f = session.find("frames: "), c = session.find("cpu ");
  ASSERT_NE(f, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  ASSERT_EQ(std::sscanf(session.c_str() + f, "frames: %ld in %lf s", &frames, &seconds), 2);
  ASSERT_EQ(std::sscanf(session.c_str() + c, "cpu %lf %lf wall %lf", &user, &sys, &wall), 3);
  EXPECT_GE(frames, 570);
  EXPECT_LE(frames, 630);
  EXPECT_LT(user + sys, 0.5 * wall) << "the loop took " << (user + sys) / wall << " of a core";
}

}  // namespace
