// The render-test stage's screenshot is a full picture, not a blank frame. CI hands in
// the one it took under Xvfb through SILKBRAWL_SCREENSHOT; otherwise the game is run
// here with SDL's dummy video driver, which needs no display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// The picture CI took of `stage` under Xvfb, handed in through the variable `given`, or
// else one taken here after `frames` frames, with the settings `env` ("NAME=value ...").
std::optional<Picture> StagePicture(const char* given, const char* stage, int frames, std::string& where,
                                    const std::string& env = "") {
  if (const char* path = std::getenv(given); path && *path) {
    where = path;
    return LoadPicture(where);
  }
  fs::path png = TempPng(stage);
  where = png.string();
  std::string cmd = env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(SILKBRAWL_EXE) + " --stage " +
                    stage + " --frames " + std::to_string(frames) + " --screenshot " + where + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return std::nullopt;
  auto picture = LoadPicture(where);
  fs::remove(png);
  return picture;
}

// Pixels of a colour family: how many are mostly `channel` (0 red, 1 green, 2 blue).
int Mostly(const Picture& p, int channel) {
  int n = 0;
  for (const Rgba& c : p.pixels) {
    int self = c[channel], others = std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]);
    n += self > 120 && self > others + 60;
  }
  return n;
}

TEST(Screenshot, TheRenderTestStageDrawsAFullPicture) {
  std::string png;
  auto picture = StagePicture("SILKBRAWL_SCREENSHOT", "render-test", 60, png);
  ASSERT_TRUE(picture) << "cannot take or read " << png;
  EXPECT_EQ(Faults(*picture), "") << png;

  // The ground covers the bottom of the view edge to edge. Its fill is cut in tiles, and
  // the software renderer rounds the edges of whole-tile pieces down to the pixel: without
  // enough overlap the background shows through in hairline cracks.
  PictureSummary bottom = Summarize(*picture, PixelRect{0, picture->height - 40, picture->width, 40});
  EXPECT_EQ(bottom.Count(kBackground), 0) << "cracks in the ground";
}

// The devices stage is mostly the dark of its room; drawn, it has the shades of its
// pieces, the acid's green (about 9000 pixels) and the beams' red (about 3600).
TEST(Screenshot, TheDevicesStageShowsItsDevices) {
  std::string png;
  auto picture = StagePicture("SILKBRAWL_DEVICES_SCREENSHOT", "devices", 240, png);
  ASSERT_TRUE(picture) << "cannot take or read " << png;
  PictureSummary all = Summarize(*picture);
  EXPECT_EQ(picture->width, 1280);
  EXPECT_GE(all.distinctColours, 1000) << png;
  EXPECT_LT(all.commonestShare, 0.95f) << png;
  EXPECT_GT(Mostly(*picture, 1), 4000) << "the acid, in " << png;
  EXPECT_GT(Mostly(*picture, 0), 1500) << "the beams, in " << png;
}

// A match arena with its devices: Canyon at full size, a full picture with its turret's
// beam burning onto the middle island (about 1500 red pixels, none without it).
TEST(Screenshot, CanyonShowsItsTurretAtWork) {
  std::string png;
  auto picture = StagePicture("SILKBRAWL_ARENA_SCREENSHOT", "arena", 90, png, "SILKBRAWL_ARENA=Canyon");
  ASSERT_TRUE(picture) << "cannot take or read " << png;
  EXPECT_EQ(Faults(*picture), "") << png;
  EXPECT_GT(Mostly(*picture, 0), 600) << "the beam, in " << png;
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
