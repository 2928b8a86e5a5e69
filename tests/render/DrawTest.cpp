// What the render system hands the backend, seen through the null backend (which needs
// no display): draw order, tint, culling, fills, flips, mask cuts, and every kind of
// drawable at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Art.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/TestScene.h"

using namespace eng;

namespace {

class Drawing : public sbtest::SceneTest {
 protected:
  NullRenderer out{1280, 720};
  Camera* camera = nullptr;

  void SetUp() override {
    SceneTest::SetUp();
    Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
    Object* o = scene->CreateObject("Main Camera");
    o->tag = "MainCamera";
    camera = o->AddComponent<Camera>();  // at z = -10: 20.5 x 11.5 units, 62.4 px a unit
  }
  SpriteRenderer* Plain(Vec3 at, Color tint, int order = 0, const char* layer = "Default") {
    Object* o = scene->CreateObject("sprite");
    o->transform.SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = {1, 1};
    s->color = tint;
    s->sortingOrder = order;
    s->sortingLayer = layer;
    return s;
  }
  void Draw() { RenderSystem::Of(*scene).Draw(out); }
  // Pixel extent of the vertices drawn.
  Rect Extent() const {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& v : out.vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(Drawing, SortingLayerThenOrderThenDistanceDecideWhatIsDrawnOnTop) {
  // Made in a scrambled order; each carries its expected place in its red channel.
  Plain({0, 0, 0}, {0.4f, 1, 1, 1}, 5);                       // Default, 5
  Plain({0, 0, 0}, {0.6f, 1, 1, 1}, -3, "Effects");           // the last layer wins over any order
  Plain({0, 0, 0}, {0.1f, 1, 1, 1}, 100, "Background");
  Plain({0, 0, 0}, {0.2f, 1, 1, 1}, -1);                      // Default, -1
  Plain({0, 0, 5}, {0.3f, 1, 1, 1}, 5);                       // same order, farther: first
  Plain({0, 0, 0}, {0.5f, 1, 1, 0.5f}, 5);                    // same order and z: made later, later
  Plain({0, 0, 0}, {0.35f, 1, 1, 1}, 0, "No Such Layer");     // unknown layers sort as Default
  Draw();
  ASSERT_EQ(out.vertices.size(), 7u * 4);
  std::vector<float> reds;
  for (size_t i = 0; i < out.vertices.size(); i += 4) reds.push_back(out.vertices[i].color.r);
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.2f, 0.35f, 0.3f, 0.4f, 0.5f, 0.6f}));
  EXPECT_FLOAT_EQ(out.vertices[5 * 4].color.a, 0.5f) << "alpha is part of the tint";
  EXPECT_EQ(out.clearColor.r, camera->backgroundColor.r);
}

TEST_F(Drawing, OnlyWhatTheCameraSeesReachesTheBackend) {
  struct Case {
    Vec3 at;
    float alpha;
    bool drawn;
  } cases[] = {{{0, 0, 0}, 1, true},    {{10.5f, 0, 0}, 1, true}, {{12, 0, 0}, 1, false},
               {{0, -7, 0}, 1, false},  {{0, 0, 0}, 0, false},    {{0, 0, -11}, 1, false}};
  for (const Case& k : cases) {
    SpriteRenderer* s = Plain(k.at, {1, 1, 1, k.alpha});
    Draw();
    EXPECT_EQ(!out.vertices.empty(), k.drawn) << k.at.x << "," << k.at.y << "," << k.at.z << " alpha " << k.alpha;
    scene->DestroyImmediate(s->gameObject());
  }
}

TEST_F(Drawing, FillAmountCutsTheSpriteFromItsOrigin) {
  SpriteRenderer* s = Plain({0, 0, 0}, Color::White());
  s->size = {4, 2};
  Draw();
  Rect full = Extent();
  struct Case {
    SpriteFillMethod method;
    float amount;
    int origin;
    Rect share;  // of the full rectangle, in its pixels (y down: 0 is the top)
  } cases[] = {
      {SpriteFillMethod::Horizontal, 0.6f, 0, {0, 0, 0.6f, 1}},
      {SpriteFillMethod::Horizontal, 0.25f, 1, {0.75f, 0, 0.25f, 1}},
      {SpriteFillMethod::Vertical, 0.5f, 0, {0, 0.5f, 1, 0.5f}},   // from the bottom
      {SpriteFillMethod::Vertical, 0.3f, 1, {0, 0, 1, 0.3f}},      // from the top
      {SpriteFillMethod::Horizontal, 1.7f, 0, {0, 0, 1, 1}},       // clamped
      {SpriteFillMethod::None, 0.2f, 0, {0, 0, 1, 1}},
  };
  for (const Case& k : cases) {
    s->fillMethod = k.method;
    s->fillAmount = k.amount;
    s->fillOrigin = k.origin;
    Draw();
    Rect e = Extent();
    float tol = 0.01f * full.width;
    EXPECT_NEAR(e.x, full.x + k.share.x * full.width, tol) << k.amount << " from " << k.origin;
    EXPECT_NEAR(e.width, k.share.width * full.width, tol) << k.amount << " from " << k.origin;
    EXPECT_NEAR(e.y, full.y + k.share.y * full.height, tol) << k.amount << " from " << k.origin;
    EXPECT_NEAR(e.height, k.share.height * full.height, tol) << k.amount << " from " << k.origin;
  }
  s->fillMethod = SpriteFillMethod::Horizontal;
  s->fillAmount = 0;
  Draw();
  EXPECT_TRUE(out.vertices.empty()) << "nothing left to draw";
}

TEST_F(Drawing, FlipMirrorsThePictureNotThePlace) {
  SpriteRenderer* s = Plain({0, 0, 0}, Color::White());
  s->sprite = "crate";
  Draw();
  Rect place = Extent();
  // The first corner drawn is the top left; its texture coordinate shows the mirror.
  struct Case {
    bool x, y;
    Vec2 uv;
  } cases[] = {{false, false, {0, 0}}, {true, false, {1, 0}}, {false, true, {0, 1}}, {true, true, {1, 1}}};
  for (const Case& k : cases) {
    s->flipX = k.x;
    s->flipY = k.y;
    Draw();
    ASSERT_EQ(out.vertices.size(), 4u);
    EXPECT_EQ(out.vertices[0].uv, k.uv) << k.x << k.y;
    Rect e = Extent();
    EXPECT_NEAR(e.x, place.x, 1e-3f);
    EXPECT_NEAR(e.y, place.y, 1e-3f);
  }
}

TEST_F(Drawing, TiledAndSlicedSpritesKeepTheArtAtItsOwnSize) {
  camera->transform()->SetPosition(Vec3(0, 0, -90));
  float ppu = camera->PixelsPerUnit(0);
  SpriteRenderer* s = Plain({0, 0, 0}, Color::White());
  s->sprite = "crate";  // 12 x 12 units
  // Tiled: whole copies from the left and bottom, the last one cut with its picture.
  s->drawMode = SpriteDrawMode::Tiled;
  s->size = {30, 12};
  Draw();
  ASSERT_EQ(out.vertices.size(), 3u * 4);
  EXPECT_NEAR(out.vertices[4].position.x, out.vertices[1].position.x, 1e-3f) << "copies meet edge to edge";
  EXPECT_NEAR(out.vertices[1].position.x - out.vertices[0].position.x, 12 * ppu, 0.01f);
  EXPECT_NEAR(out.vertices[9].position.x - out.vertices[8].position.x, 6 * ppu, 0.01f);
  EXPECT_FLOAT_EQ(out.vertices[9].uv.x, 0.5f) << "half a crate shows half the picture";

  // Sliced: the corners keep their border whatever the size; the middle stretches.
  s->drawMode = SpriteDrawMode::Sliced;
  s->sliceBorder = {3, 3};
  for (Vec2 size : {Vec2{40, 20}, Vec2{15, 60}}) {
    s->size = size;
    Draw();
    ASSERT_EQ(out.vertices.size(), 9u * 4) << size.x;
    Rect e = Extent();
    EXPECT_NEAR(e.width, size.x * ppu, 0.01f);
    EXPECT_NEAR(e.height, size.y * ppu, 0.01f);
    const Vertex* corner = &out.vertices[0];  // bottom left piece
    EXPECT_NEAR(corner[1].position.x - corner[0].position.x, 3 * ppu, 0.01f) << size.x;
    EXPECT_NEAR(corner[3].position.y - corner[0].position.y, 3 * ppu, 0.01f) << size.x;
    EXPECT_NEAR(corner[1].uv.x, 0.25f, 1e-4f) << "the border is a quarter of the art";
  }
}

TEST_F(Drawing, SpritesInsideAMaskAreCutToItAndOthersAreNot) {
  Object* holder = scene->CreateObject("mask");
  holder->AddComponent<SpriteMask>()->size = {2, 2};
  SpriteRenderer* inside = Plain({0, 0, 0}, {1, 0, 0, 1}, 1);
  inside->transform()->SetParent(&holder->transform);
  inside->size = {6, 6};
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  SpriteRenderer* free = Plain({0, 0, 0}, {0, 1, 0, 1}, 2);
  free->transform()->SetParent(&holder->transform);
  Draw();
  ASSERT_EQ(out.batches.size(), 2u);
  EXPECT_TRUE(out.batches[0].clipped);
  EXPECT_FALSE(out.batches[1].clipped);
}

TEST_F(Drawing, EveryKindOfDrawableDrawsThroughTheNullBackend) {
  camera->transform()->SetPosition(Vec3(0, 0, -90));
  Plain({-30, 0, 0}, Color::White())->sprite = "crate";
  auto* ground = scene->CreateObject("ground")->AddComponent<SpriteShapeRenderer>();
  ground->points = {{-60, -40}, {60, -40}, {60, -20}, {-60, -25}};
  ground->fillSprite = "ground_rock";
  ground->SetStyle("ground_rock", {0.3f, 0.9f, 0.4f, 1});
  auto* line = scene->CreateObject("line")->AddComponent<LineRenderer>();
  line->positions = {{-20, 10, 0}, {20, 15, 0}};
  auto* light = scene->CreateObject("light")->AddComponent<Light2D>();
  light->pointLightOuterRadius = 10;
  auto* text = scene->CreateObject("text")->AddComponent<TextRenderer>();
  text->text = "hello";
  text->fontSize = 5;
  auto* ps = scene->CreateObject("sparks")->AddComponent<ParticleSystem>();
  ps->renderer.sprite = "spark";
  ps->renderer.blend = BlendMode::Additive;
  ps->Emit(50);
  int screenPasses = 0;
  RenderSystem::Of(*scene).AddScreenPass([&](ScreenDraw& d) {
    ++screenPasses;
    d.Text("pixels", {10, 10}, 20, Color::White());
  });
  Frames(3);
  Draw();

  auto drew = [&](const std::string& part) {
    return std::any_of(out.batches.begin(), out.batches.end(),
                       [&](const NullRenderer::Batch& b) { return b.texture.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(drew("crate.svg"));
  EXPECT_TRUE(drew("ground_rock.svg"));
  EXPECT_TRUE(drew("spark.svg"));
  EXPECT_TRUE(drew("glow"));
  EXPECT_TRUE(drew("text:hello"));
  EXPECT_TRUE(drew("text:pixels"));
  EXPECT_TRUE(std::any_of(out.batches.begin(), out.batches.end(),
                          [](const NullRenderer::Batch& b) { return b.texture.empty(); }))
      << "the line and the ground's edge are plain colour";
  EXPECT_EQ(screenPasses, 1);
  EXPECT_EQ(RenderSystem::Of(*scene).lastDrawn().size(), 6u);
  EXPECT_GT(out.TriangleCount(), 100);
}

// The graphics level picks one of three renderers on the main camera: the low one leaves
// the lights out and draws half the particles (the simulation keeps them all), the high
// one adds a wide halo to a round light and draws what asks for high detail.
TEST_F(Drawing, TheThreeRenderersDifferInLightsParticlesAndDetail) {
  camera->transform()->SetPosition(Vec3(0, 0, -90));
  auto* light = scene->CreateObject("light")->AddComponent<Light2D>();
  light->pointLightOuterRadius = 10;
  auto* ps = scene->CreateObject("sparks")->AddComponent<ParticleSystem>();
  ps->renderer.sprite = "spark";
  ps->Emit(40);
  SpriteRenderer* decal = Plain({5, 5, 0}, Color::White());
  decal->detail = Camera::kHighRenderer;
  Frames(1);
  auto glows = [&] {
    int n = 0;
    for (auto& b : out.batches) n += b.texture.find("glow") != std::string::npos ? b.vertices / 4 : 0;
    return n;
  };
  auto sparks = [&] {
    int n = 0;
    for (auto& b : out.batches) n += b.texture.find("spark.svg") != std::string::npos ? b.vertices / 4 : 0;
    return n;
  };
  struct Case {
    int renderer;
    int lightQuads;  // the glow, and on high its halo
    int particles;
    size_t drawn;    // drawables: light, particles, decal
  };
  const Case cases[] = {{Camera::kLowRenderer, 0, 20, 1}, {Camera::kMediumRenderer, 1, 40, 2}, {Camera::kHighRenderer, 2, 40, 3}};
  for (const Case& c : cases) {
    camera->rendererIndex = c.renderer;
    Draw();
    SCOPED_TRACE("renderer " + std::to_string(c.renderer));
    EXPECT_EQ(glows(), c.lightQuads);
    EXPECT_EQ(sparks(), c.particles);
    EXPECT_EQ(RenderSystem::Of(*scene).lastDrawn().size(), c.drawn);
    EXPECT_EQ(ps->particleCount(), 40) << "the renderer changes what is drawn, never the simulation";
  }
}

}  // namespace
