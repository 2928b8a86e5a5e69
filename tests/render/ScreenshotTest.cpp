// The render-test stage's screenshot is a full picture, not a blank frame. CI hands in
// the one it took under Xvfb through SILKBRAWL_SCREENSHOT; otherwise the game is run
// here with SDL's dummy video driver, which needs no display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/SdlRenderer.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// The stage's camera background, where nothing is drawn.
constexpr Rgba kBackground{0x1a, 0x1f, 0x2e, 0xff};

// A drawn frame of the stage has the full size, thousands of colours (text, glows,
// gradients) and no colour covering most of it.
std::string Faults(const Picture& p) {
  std::ostringstream why;
  PictureSummary all = Summarize(p);
  if (p.width != 1280 || p.height != 720) why << "size " << p.width << "x" << p.height << "; ";
  if (all.distinctColours < 1000) why << "only " << all.distinctColours << " colours; ";
  if (all.commonestShare > 0.6f) why << "one colour covers " << all.commonestShare * 100 << " %; ";
  return why.str();
}

fs::path TempPng(const char* name) {
  return fs::temp_directory_path() / (std::string("silkbrawl-") + name + "-" + std::to_string(::getpid()) + ".png");
}

TEST(Screenshot, TheRenderTestStageDrawsAFullPicture) {
  fs::path png;
  bool ours = false;
  if (const char* given = std::getenv("SILKBRAWL_SCREENSHOT"); given && *given) {
    png = given;
  } else {
    png = TempPng("stage");
    ours = true;
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(SILKBRAWL_EXE) +
                      " --stage render-test --frames 60 --screenshot " + png.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  auto picture = LoadPicture(png.string());
  if (ours) fs::remove(png);
  ASSERT_TRUE(picture) << "cannot read " << png;
  EXPECT_EQ(Faults(*picture), "") << png;

  // The ground covers the bottom of the view edge to edge. Its fill is cut in tiles, and
  // the software renderer rounds the edges of whole-tile pieces down to the pixel: without
  // enough overlap the background shows through in hairline cracks.
  PictureSummary bottom = Summarize(*picture, PixelRect{0, picture->height - 40, picture->width, 40});
  EXPECT_EQ(bottom.Count(kBackground), 0) << "cracks in the ground";
}

TEST(Screenshot, ABlankOrMissingPictureIsCaught) {
  EXPECT_FALSE(LoadPicture("/nonexistent/stage.png"));
  auto r = SdlRenderer::CreateOffscreen(1280, 720);
  ASSERT_TRUE(r);
  r->Clear({0.1f, 0.12f, 0.18f, 1});
  fs::path png = TempPng("blank");
  ASSERT_TRUE(r->SavePng(png.string()));
  auto picture = LoadPicture(png.string());
  fs::remove(png);
  ASSERT_TRUE(picture);
  PictureSummary s = Summarize(*picture);
  EXPECT_EQ(s.distinctColours, 1);
  EXPECT_FLOAT_EQ(s.commonestShare, 1);
  EXPECT_EQ(s.commonest, kBackground);
  EXPECT_EQ(s.Count(kBackground), 1280 * 720);
  EXPECT_NE(Faults(*picture), "");
}

}  // namespace
