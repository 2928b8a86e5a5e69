// The SDL backend on an offscreen software surface: art without a transparent pixel is
// copied without blending, and must look exactly as if it had been blended; art with any
// transparency keeps blending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/SdlRenderer.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer_ = SdlRenderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(renderer_);
  }
  void TearDown() override {
    for (auto& f : files_) fs::remove(f);
  }

  // A 32 x 32 SVG: a square of `fill` over the whole of it, and a hole in one corner
  // when asked.
  Texture* Art(const std::string& name, const char* fill, bool hole) {
    fs::path file = fs::temp_directory_path() / ("silkbrawl-" + name + "-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)"
                        << (hole ? R"(<path d="M8 0 H32 V32 H0 V8 Z" fill=")" : R"(<rect width="32" height="32" fill=")")
                        << fill << R"("/></svg>)";
    files_.push_back(file);
    return renderer_->SvgTexture(file.string(), 32, 32);
  }

  // The whole output covered by `tex`, tinted by `tint`, over a red background: what
  // is drawn.
  Picture Cover(Texture* tex, Color tint) {
    renderer_->Clear({1, 0, 0, 1});
    Vertex v[4] = {{{0, 0}, tint, {0, 0}}, {{64, 0}, tint, {1, 0}}, {{64, 64}, tint, {1, 1}}, {{0, 64}, tint, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer_->Geometry(tex, BlendMode::Alpha, v, 4, idx, 6);
    fs::path png = fs::temp_directory_path() / ("silkbrawl-backend-" + std::to_string(::getpid()) + ".png");
    files_.push_back(png);
    EXPECT_TRUE(renderer_->SavePng(png.string()));
    return LoadPicture(png.string()).value_or(Picture{});
  }

  std::unique_ptr<SdlRenderer> renderer_;
  std::vector<fs::path> files_;
};

void ExpectNear(const Picture& p, int x, int y, int r, int g, int b) {
  ASSERT_GT(p.width, x);
  ASSERT_GT(p.height, y);
  const Rgba& c = p.at(x, y);
  EXPECT_NEAR(c[0], r, 2) << x << "," << y;
  EXPECT_NEAR(c[1], g, 2) << x << "," << y;
  EXPECT_NEAR(c[2], b, 2) << x << "," << y;
}

TEST_F(SdlBackend, OpaqueArtCoversWhatLiesBelowUnlessItsTintIsSeeThrough) {
  Texture* solid = Art("solid", "#204080", false);
  ASSERT_TRUE(solid);
  EXPECT_TRUE(solid->opaque);

  Picture plain = Cover(solid, Color::White());
  ExpectNear(plain, 32, 32, 0x20, 0x40, 0x80);
  ExpectNear(plain, 1, 1, 0x20, 0x40, 0x80);

  // Tinted: still covering, in the tinted colour.
  ExpectNear(Cover(solid, {0.5f, 1, 1, 1}), 32, 32, 0x10, 0x40, 0x80);

  // Half see-through: blended with the red below, as any art is.
  ExpectNear(Cover(solid, {1, 1, 1, 0.5f}), 32, 32, (0x20 + 255) / 2, 0x40 / 2, 0x80 / 2);
}

TEST_F(SdlBackend, ArtWithAnyTransparencyKeepsBlending) {
  Texture* holed = Art("holed", "#204080", true);
  ASSERT_TRUE(holed);
  EXPECT_FALSE(holed->opaque);

  Picture p = Cover(holed, Color::White());
  ExpectNear(p, 32, 32, 0x20, 0x40, 0x80);
  ExpectNear(p, 1, 1, 255, 0, 0);  // the hole shows the background
}

}  // namespace
