// The UI as it reaches the window: drawn through the render system at window pixels,
// scaled with the window height, and pressed by the window's pointer.
#include <algorithm>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Art.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISprite.h"

using eng::NullRenderer;
using eng::Rect;
using eng::Vec2;
using namespace eng::ui;

namespace uitest {
namespace {

class ScreenTest : public UIFixture {
 protected:
  ScreenTest() { eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR); }
  ~ScreenTest() override { eng::Input::Reset(); }

  void Draw() {
    eng::RenderSystem::Of(scene).Draw(out);
  }
  // The window pixels covered by a range of recorded vertices.
  Rect Span(size_t from, size_t count) const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = from; i < from + count; ++i) {
      Vec2 p = out.vertices[i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  NullRenderer out{1920, 1080};
};

TEST_F(ScreenTest, WidgetsAreDrawnAtTheirWindowPixelsAndScaleWithTheWindowHeight) {
  auto* box = Add<UISprite>("Box", {100, 50}, {80, 40});
  box->color = {1, 0, 0, 1};
  struct Case {
    int width, height;
    float scale;  // window pixels per canvas unit: height / 720
  } cases[] = {{1920, 1080, 1.5f}, {1280, 720, 1}, {1000, 360, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    out.Resize(c.width, c.height);
    Draw();
    ASSERT_EQ(out.batches.size(), 1u);
    EXPECT_EQ(out.batches[0].firstColor, (eng::Color{1, 0, 0, 1}));
    Rect r = Span(0, out.vertices.size());
    EXPECT_NEAR(r.x + r.width / 2, c.width / 2.f + 100 * c.scale, 1e-3);
    EXPECT_NEAR(r.y + r.height / 2, c.height / 2.f - 50 * c.scale, 1e-3);
    EXPECT_NEAR(r.width, 80 * c.scale, 1e-3);
    EXPECT_NEAR(r.height, 40 * c.scale, 1e-3);
  }
}

TEST_F(ScreenTest, SlicedFilledAndClippedPicturesKeepTheirShape) {
  // A rounded panel stretched wide keeps its 16-unit corners (24 pixels at this size).
  auto* panel = Add<UISprite>("Panel", {0, 0}, {200, 100});
  panel->sprite = "ui_panel";
  panel->sliceBorder = {16, 16};
  Draw();
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].triangles, 18);
  Rect whole = Span(0, out.vertices.size());
  EXPECT_NEAR(whole.width, 300, 1e-3);
  EXPECT_NEAR(Span(0, 4).width, 24, 1e-3);  // the top-left corner piece
  EXPECT_NEAR(Span(0, 4).height, 24, 1e-3);

  // A bar filled to a quarter from the left covers a quarter of its rectangle.
  panel->gameObject()->SetActive(false);
  auto* bar = Add<UISprite>("Bar", {0, 0}, {200, 20});
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  Draw();
  ASSERT_EQ(out.batches.size(), 1u);
  Rect filled = Span(0, out.vertices.size());
  EXPECT_NEAR(filled.x, 960 - 150, 1e-3);
  EXPECT_NEAR(filled.width, 75, 1e-3);

  // Inside a clipping scroll view only the content is cut.
  bar->gameObject()->SetActive(false);
  auto* view = Add<UISprite>("View", {0, 0}, {100, 100});
  view->gameObject()->AddComponent<ScrollView>();
  Add<UISprite>("Item", {0, 80}, {50, 50}, view->gameObject());
  Draw();
  ASSERT_EQ(out.batches.size(), 2u);
  EXPECT_FALSE(out.batches[0].clipped);
  EXPECT_TRUE(out.batches[1].clipped);
}

TEST_F(ScreenTest, MarkedUpTextIsDrawnRunAfterRunCentredInItsLabel) {
  auto* label = Add<Label>("Label", {-40, 0}, {400, 40});
  label->text = "[FF0000]Hit[-] points";
  label->fontSize = 20;
  Draw();
  ASSERT_EQ(out.batches.size(), 2u);
  EXPECT_NE(out.batches[0].texture.find("Hit"), std::string::npos);
  EXPECT_EQ(out.batches[0].firstColor, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(out.batches[1].firstColor, (eng::Color{1, 1, 1, 1}));
  Rect first = Span(0, 4), second = Span(4, 4);
  EXPECT_NEAR(second.x, first.x + first.width, 1e-3);  // one after the other
  EXPECT_NEAR(second.y, first.y, 1e-3);
  Rect line = Span(0, 8);
  EXPECT_NEAR(line.x + line.width / 2, 960 - 60, 1e-3);
  EXPECT_NEAR(line.y + line.height / 2, 540, 1e-3);
  EXPECT_NEAR(line.height, 30, 1e-3);  // 20 units of text at 1.5 pixels a unit
}

TEST_F(ScreenTest, TheWindowPointerPressesDragsAndClicksButtons) {
  auto* face = Add<UISprite>("Button", {0, 0}, {100, 50});
  auto* button = face->gameObject()->AddComponent<Button>();
  int presses = 0, drags = 0, releases = 0, clicks = 0;
  auto s1 = button->onPress.Subscribe([&](const PointerEvent&) { presses++; });
  auto s2 = button->onDrag.Subscribe([&](const PointerEvent&) { drags++; });
  auto s3 = button->onRelease.Subscribe([&](const PointerEvent&) { releases++; });
  auto s4 = button->onClick.Subscribe([&](const PointerEvent&) { clicks++; });
  scene.Frame(0.02);
  const int mouse = eng::Input::kMousePointer;
  const Vec2 at = Px({0, 0});

  eng::Input::PointerDown(mouse, at);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(button->isPressed());
  eng::Input::PointerMove(mouse, at + Vec2{30, 0});
  EXPECT_EQ(drags, 1);
  eng::Input::PointerUp(mouse, at + Vec2{30, 0});
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 1);

  // Released off the button: a release but no click.
  eng::Input::PointerDown(mouse, at);
  eng::Input::PointerUp(mouse, Px({300, 0}));
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(clicks, 1);

  // The pointer belongs to the scene that is playing.
  eng::Scene other;
  eng::Scene::SetCurrent(&other);
  eng::Input::PointerDown(mouse, at);
  eng::Input::PointerUp(mouse, at);
  eng::Scene::SetCurrent(&scene);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
