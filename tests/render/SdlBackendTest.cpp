// The SDL backend on an offscreen software surface: art without a transparent pixel is
// copied without blending, and must look exactly as if it had been blended; art with any
// transparency keeps blending; an upright rectangle, copied, looks as it does filled as
// triangles, however far it reaches past the output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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
    return Svg(name, std::string(hole ? R"(<path d="M8 0 H32 V32 H0 V8 Z" fill=")" : R"(<rect width="32" height="32" fill=")") +
                         fill + R"("/>)");
  }
  Texture* Svg(const std::string& name, const std::string& shapes) {
    fs::path file = fs::temp_directory_path() / ("silkbrawl-" + name + "-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">)" << shapes << "</svg>";
    files_.push_back(file);
    return renderer_->SvgTexture(file.string(), 32, 32);
  }

  Picture Drawn() {
    fs::path png = fs::temp_directory_path() / ("silkbrawl-backend-" + std::to_string(::getpid()) + ".png");
    files_.push_back(png);
    EXPECT_TRUE(renderer_->SavePng(png.string()));
    return LoadPicture(png.string()).value_or(Picture{});
  }

  // The whole output covered by `tex`, tinted by `tint`, over a red background: what
  // is drawn.
  Picture Cover(Texture* tex, Color tint) {
    renderer_->Clear({1, 0, 0, 1});
    Vertex v[4] = {{{0, 0}, tint, {0, 0}}, {{64, 0}, tint, {1, 0}}, {{64, 64}, tint, {1, 1}}, {{0, 64}, tint, {0, 1}}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer_->Geometry(tex, BlendMode::Alpha, v, 4, idx, 6);
    return Drawn();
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

// Pixels of two pictures whose colours differ by more than a rounding.
int Differing(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.at(x, y)[c] - b.at(x, y)[c]) > 8) {
          ++n;
          break;
        }
  return n;
}

TEST_F(SdlBackend, AnUprightRectangleLooksTheSameCopiedAsFilledAsTriangles) {
  // Four quarters of four colours, so that a texture laid wrongly shows.
  Texture* quarters = Svg("quarters", R"(<rect width="16" height="16" fill="#2040c0"/><rect x="16" width="16" height="16" fill="#20c040"/>)"
                                      R"(<rect y="16" width="16" height="16" fill="#c0c020"/><rect x="16" y="16" width="16" height="16" fill="#ffffff"/>)");
  ASSERT_TRUE(quarters);
  struct Case {
    const char* what;
    Texture* texture;
    Rect px;  // where the rectangle lies, in pixels of the 64 x 64 output
    Vec2 uv0, uv1;
    Color tint;
    std::optional<PixelRect> clip;
  };
  const Case cases[] = {
      {"inside, between pixels", quarters, {10.3f, 7.6f, 40.2f, 29.5f}, {0, 0}, {1, 1}, Color::White(), {}},
      {"a part of the texture", quarters, {4, 4, 50, 50}, {0.25f, 0.25f}, {0.75f, 1}, Color::White(), {}},
      {"far past every edge", quarters, {-3000, -2000, 6064, 4064}, {0, 0}, {1, 1}, Color::White(), {}},
      {"past one edge, clipped", quarters, {-40, 8, 90, 40}, {0, 0}, {1, 1}, Color::White(), PixelRect{5, 10, 30, 40}},
      {"tinted see-through", quarters, {6, 6, 44, 44}, {0, 0}, {1, 1}, {0.5f, 1, 0.8f, 0.5f}, {}},
      {"plain colour", nullptr, {-100, 20.5f, 300, 12}, {0, 0}, {1, 1}, {0.2f, 0.3f, 0.9f, 0.6f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float x0 = c.px.x, y0 = c.px.y, x1 = c.px.x + c.px.width, y1 = c.px.y + c.px.height;
    auto vertex = [&](float fx, float fy) {
      return Vertex{{x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy}, c.tint,
                    {c.uv0.x + (c.uv1.x - c.uv0.x) * fx, c.uv0.y + (c.uv1.y - c.uv0.y) * fy}};
    };
    auto draw = [&](bool asTriangles) {
      renderer_->Clear({1, 0, 0, 1});
      renderer_->SetClip(c.clip ? &*c.clip : nullptr);
      // Two triangles over a diagonal make a rectangle; four around its centre do not.
      Vertex quad[5] = {vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1), vertex(0.5f, 0.5f)};
      const int two[6] = {0, 1, 2, 0, 2, 3}, four[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
      renderer_->Geometry(c.texture, BlendMode::Alpha, quad, 5, asTriangles ? four : two, asTriangles ? 12 : 6);
      renderer_->SetClip(nullptr);
      return Drawn();
    };
    const Picture copied = draw(false), filled = draw(true);
    ASSERT_EQ(copied.width, 64);
    ASSERT_EQ(filled.width, 64);
    // Both sample the texture at its nearest texel, but may round the other way along a
    // line where the quarters meet: at most a row and a column of the output.
    EXPECT_LE(Differing(copied, filled), 2 * 64) << "of " << 64 * 64;
    EXPECT_LT(Summarize(copied).Count({255, 0, 0, 255}), 64 * 64) << "nothing drawn";
  }
}

TEST_F(SdlBackend, ALargeScaledPictureKeptAtItsSizeLooksAsItDidWhenDrawnDirectly) {
  Texture* quarters = Svg("kept", R"(<rect width="16" height="16" fill="#2040c0"/><rect x="16" width="16" height="16" fill="#20c040"/>)"
                                  R"(<rect y="16" width="16" height="16" fill="#c0c020"/><path d="M16 16 H32 V32 Z" fill="#ffffff"/>)");
  ASSERT_TRUE(quarters);
  EXPECT_FALSE(quarters->opaque);
  const std::string svg = files_.back().string();
  struct Case {
    const char* what;
    Color tint;
    float move;  // pixels the picture moves between the frames
  };
  const Case cases[] = {{"held still", Color::White(), 0}, {"tinted see-through", {0.6f, 1, 1, 0.7f}, 0},
                        {"moving a little", Color::White(), 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto renderer = SdlRenderer::CreateOffscreen(400, 300);
    auto fresh = SdlRenderer::CreateOffscreen(400, 300);
    ASSERT_TRUE(renderer && fresh);
    Texture* kept = renderer->SvgTexture(svg, 32, 32);
    Texture* direct = fresh->SvgTexture(svg, 32, 32);
    // A backdrop many times its texture's size, reaching past the output.
    auto frame = [&](SdlRenderer& r, Texture* tex, float x) {
      r.Clear({1, 0, 0, 1});
      Vertex v[4] = {{{x - 50, -40}, c.tint, {0, 0}}, {{x + 450, -40}, c.tint, {1, 0}},
                     {{x + 450, 330}, c.tint, {1, 1}}, {{x - 50, 330}, c.tint, {0, 1}}};
      int idx[6] = {0, 1, 2, 0, 2, 3};
      r.Geometry(tex, BlendMode::Alpha, v, 4, idx, 6);
      fs::path png = fs::temp_directory_path() / ("silkbrawl-kept-" + std::to_string(::getpid()) + ".png");
      files_.push_back(png);
      EXPECT_TRUE(r.SavePng(png.string()));
      r.EndFrame();
      return LoadPicture(png.string()).value_or(Picture{});
    };
    for (int i = 0; i < 3; ++i) frame(*renderer, kept, 0);
    EXPECT_EQ(renderer->keptPictures(), 1u) << "drawn at one size frame after frame, it is kept";
    const Picture after = frame(*renderer, kept, c.move), expected = frame(*fresh, direct, c.move);
    ASSERT_EQ(after.width, 400);
    ASSERT_EQ(expected.width, 400);
    // Sampled afresh for its new place, a line where the quarters meet may fall the other
    // way: at most a row and a column; a picture a pixel out of place differs far more.
    EXPECT_LE(Differing(after, expected), 400 + 300) << "of " << 400 * 300;
  }
}

// A picture is made as large as fits the size asked for, in its own proportions: sizes
// that come to the same picture share it (a wide backdrop at the largest width is asked
// for at a new height at every step of a zoom).
TEST_F(SdlBackend, SizesThatComeToOnePictureShareIt) {
  ASSERT_TRUE(Art("share", "#3080c0", false));
  const std::string file = files_.back().string();
  Texture* square = renderer_->SvgTexture(file, 512, 2048);
  ASSERT_TRUE(square);
  EXPECT_EQ(square->width, 512);
  EXPECT_EQ(square->height, 512);
  const size_t bytes = renderer_->pictureBytes();
  for (auto [w, h] : {std::pair{512, 1024}, {600, 512}, {512, 512}})
    EXPECT_EQ(renderer_->SvgTexture(file, w, h), square) << w << " x " << h;
  EXPECT_EQ(renderer_->pictureBytes(), bytes);
  Texture* larger = renderer_->SvgTexture(file, 600, 600);
  ASSERT_TRUE(larger);
  EXPECT_NE(larger, square);
  EXPECT_EQ(larger->width, 600);
}

// A camera that zooms asks for a picture at one size after another: the sizes no longer
// drawn are let go once they hold too much together, and what is still drawn stays.
TEST_F(SdlBackend, PicturesAtSizesNoLongerDrawnAreLetGoWhenTheyHoldTooMuch) {
  ASSERT_TRUE(Art("zoom", "#3080c0", false));
  const std::string file = files_.back().string();
  Texture* steady = renderer_->SvgTexture(file, 64, 64);
  size_t most = 0;
  for (int size = 1024; size < 1024 + 16 * 16; size += 16) {
    ASSERT_TRUE(renderer_->SvgTexture(file, size, size));
    for (int f = 0; f < 40; ++f) {
      EXPECT_EQ(renderer_->SvgTexture(file, 64, 64), steady) << "a picture drawn every frame stays";
      renderer_->EndFrame();
    }
    most = std::max(most, renderer_->pictureBytes());
  }
  // Sixteen sizes of 4 to 6 MB each were made, about 80 MB; a budget's worth (and the
  // newest, still within their half second) is held at any time.
  EXPECT_LT(most, size_t{100} << 20);
  for (int f = 0; f < 130; ++f) {
    renderer_->SvgTexture(file, 64, 64);
    renderer_->EndFrame();
  }
  EXPECT_LE(renderer_->pictureBytes(), size_t{48} << 20);
  // A size let go is made again when it is asked for.
  Texture* again = renderer_->SvgTexture(file, 1024, 1024);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width, 1024);
}

}  // namespace
