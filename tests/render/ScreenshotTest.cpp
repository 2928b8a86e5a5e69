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

// A drawn frame of the stage has the full size, thousands of colours (text, glows,
// gradients) and no colour covering most of it.
std::string Faults(const PictureSummary& p) {
  std::ostringstream why;
  if (p.width != 1280 || p.height != 720) why << "size " << p.width << "x" << p.height << "; ";
  if (p.distinctColours < 1000) why << "only " << p.distinctColours << " colours; ";
  if (p.commonestShare > 0.6f) why << "one colour covers " << p.commonestShare * 100 << " %; ";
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
  auto summary = SummarizePicture(png.string());
  ASSERT_TRUE(summary) << "cannot read " << png;
  EXPECT_EQ(Faults(*summary), "") << png;
  if (ours) fs::remove(png);
}

TEST(Screenshot, ABlankOrMissingPictureIsCaught) {
  EXPECT_FALSE(SummarizePicture("/nonexistent/stage.png"));
  auto r = SdlRenderer::CreateOffscreen(1280, 720);
  ASSERT_TRUE(r);
  r->Clear({0.1f, 0.12f, 0.18f, 1});
  fs::path png = TempPng("blank");
  ASSERT_TRUE(r->SavePng(png.string()));
  auto summary = SummarizePicture(png.string());
  fs::remove(png);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->distinctColours, 1);
  EXPECT_FLOAT_EQ(summary->commonestShare, 1);
  EXPECT_NE(Faults(*summary), "");
}

}  // namespace
