/*
 * Checks the path of a widget from canvas units to window pixels: first the canvas's point
 * conversion and anchoring, then the draw list built from the widgets, and last the fill geometry
 * by itself. The canvas tests share the fixture's scene and canvas, and step the scene a frame
 * after adding widgets and before reading positions or building the list. The expected numbers
 * follow from a 1920 x 1080 window whose height counts as 720 units, so one unit is 1.5 pixels.
 * The fill tests need no scene, as they call the geometry functions directly.
 */
#include "UIFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISprite.h"

using eng::Vec2;
using namespace eng::ui;

namespace uitest {
namespace {

using CanvasTest = UIFixture;

// The scale comes from the height alone: 1080 / 720 = 1.5, and the width in units is then 1920 /
// 1.5 = 1280. For the last case, (1110 - 960) / 1.5 = 100 and (540 - 465) / 1.5 = 50, with y
// turned over.
TEST_F(CanvasTest, WindowPixelsMapToCentredCanvasUnitsScaledByHeight) {
  EXPECT_FLOAT_EQ(canvas->scale(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->size().x, 1280.f);
  EXPECT_FLOAT_EQ(canvas->size().y, 720.f);
  struct { Vec2 window, canvasPoint; } cases[] = {
      {{960, 540}, {0, 0}},         // the centre
      {{0, 0}, {-640, 360}},        // top-left corner: y grows upwards
      {{1920, 1080}, {640, -360}},  // bottom-right corner
      {{1110, 465}, {100, 50}},
  };
  for (auto& c : cases) {
    Vec2 p = canvas->WindowToCanvas(c.window);
    EXPECT_NEAR(p.x, c.canvasPoint.x, 1e-3);
    EXPECT_NEAR(p.y, c.canvasPoint.y, 1e-3);
    Vec2 back = canvas->CanvasToWindow(c.canvasPoint);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
}

TEST_F(CanvasTest, AnchorsFollowTheScreenEdgesWhenTheWindowChanges) {
  // A button kept 40 units in from the top-right corner, and a bar stretched across the bottom.
  UIRect* corner = Add("Corner", {}, {80, 80});
  corner->anchored = true;
  corner->anchor = {1, 1};
  corner->anchorOffset = {-40, -40};
  UIRect* bar = Add("Bar", {}, {0, 50});
  bar->anchored = true;
  bar->anchor = {0.5f, 0};
  bar->anchorOffset = {0, 25};
  bar->stretch = Stretch::Horizontal;
  bar->stretchMargin = {-20, 0};
  scene.Frame(0.02);
  // The canvas reaches 640 units right and 360 up from its centre, so 40 units in gives (600,
  // 320). The bar's width is 1280 - 20, its margin being added to the parent's width, and its y is
  // -360 + 25.
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 600.f);
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().y, 320.f);
  EXPECT_FLOAT_EQ(bar->size.x, 1260.f);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, -335.f);

  // A 4:3 window of the same height in pixels is narrower in canvas units.
  Canvas::SetScreenSize(1440, 1080);
  scene.Frame(0.02);
  // 1440 / 1.5 = 960 units across, so the right edge is at 480: the corner moves to 480 - 40 and
  // the bar shrinks to 960 - 20.
  EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 440.f);
  EXPECT_FLOAT_EQ(bar->size.x, 940.f);
  // Anchored inside a parent rectangle: the parent's corner, not the screen's.
  UIRect* child = Add("Child", {}, {10, 10}, corner->gameObject());
  child->anchored = true;
  child->anchor = {0, 0};
  scene.Frame(0.02);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().x, -40.f);
  EXPECT_FLOAT_EQ(child->transform()->localPosition().y, -40.f);
}

TEST_F(CanvasTest, DrawListHoldsWidgetsInWindowPixelsBottomToTop) {
  auto* back = Add<UISprite>("Back", {100, 50}, {80, 40});
  back->sprite = "ui/panel.svg";
  back->fillMethod = FillMethod::Radial360;
  back->fillAmount = 0.25f;
  auto* label = Add<Label>("Label", {0, 0}, {200, 40});
  label->text = "Lv [00FFFF]3";
  label->fontSize = 20;
  back->depth = 1;  // drawn above the label despite coming first
  scene.Frame(0.02);

  UIDrawList list;
  canvas->BuildDrawList(list);
  // Commands stand in drawing order, so the label, with the lower depth, is at index 0. Its markup
  // splits the text into two runs, and its font size is scaled like a length: 20 x 1.5 = 30.
  ASSERT_EQ(list.commands.size(), 2u);
  const UIDrawCommand& text = list.commands[0];
  EXPECT_EQ(text.kind, UIDrawCommand::Kind::Text);
  ASSERT_EQ(text.runs.size(), 2u);
  EXPECT_EQ(text.runs[1].text, "3");
  EXPECT_FLOAT_EQ(text.fontSize, 30.f);
  const UIDrawCommand& sprite = list.commands[1];
  EXPECT_EQ(sprite.kind, UIDrawCommand::Kind::Sprite);
  EXPECT_EQ(sprite.sprite, "ui/panel.svg");
  // Centre (100, 50) in canvas units is (1110, 465) in window pixels; 80 x 40 becomes 120 x 60.
  EXPECT_NEAR(sprite.rect.x, 1050, 1e-3);
  EXPECT_NEAR(sprite.rect.y, 435, 1e-3);
  EXPECT_NEAR(sprite.rect.width, 120, 1e-3);
  EXPECT_NEAR(sprite.rect.height, 60, 1e-3);
  EXPECT_EQ(sprite.fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(sprite.fillAmount, 0.25f);
}

TEST_F(CanvasTest, TurnedMirroredAndFadedWidgetsReachTheDrawList) {
  eng::Object* group = scene.CreateObject("Group", root);
  group->AddComponent<AlphaGroup>()->alpha = 0.5f;
  auto* s = Add<UISprite>("Bar", {0, 0}, {100, 20}, group);
  s->color = {1, 0, 0, 0.8f};
  s->pivot = {0, 0.5f};
  s->transform()->SetLocalRotation(90);
  auto* hidden = Add<UISprite>("Hidden", {0, 0}, {10, 10}, group);
  hidden->color.a = 0;
  auto* flipped = Add<UISprite>("Flipped", {0, 0}, {10, 10});
  flipped->transform()->SetLocalScale({-1, 1, 1});
  scene.Frame(0.02);

  UIDrawList list;
  canvas->BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 2u);  // nothing for the invisible one
  const UIDrawCommand& bar = list.commands[0];
  EXPECT_EQ(bar.kind, UIDrawCommand::Kind::Rect);
  // The group's alpha multiplies the sprite's own: 0.5 x 0.8 = 0.4. Without a picture name the
  // sprite becomes a plain rectangle.
  EXPECT_FLOAT_EQ(bar.color.a, 0.4f);
  EXPECT_NEAR(bar.angle, -90, 1e-3);  // counter-clockwise on the canvas is anticlockwise on screen
  // The rotation centre is measured from the rectangle's own top-left corner, in pixels. The pivot
  // is the middle of the left edge, and 20 units of height are 30 pixels, hence (0, 15).
  EXPECT_NEAR(bar.rotationCenter.x, 0, 1e-3);
  EXPECT_NEAR(bar.rotationCenter.y, 15, 1e-3);
  EXPECT_FALSE(bar.flipX);
  EXPECT_TRUE(list.commands[1].flipX);
  EXPECT_NEAR(list.commands[1].angle, 0, 1e-3);
}

TEST_F(CanvasTest, ScrollViewClipsItsChildrenOnly) {
  auto* view = Add<UISprite>("View", {0, 0}, {200, 100});
  view->gameObject()->AddComponent<ScrollView>();
  Add<UISprite>("Item", {0, 0}, {50, 50}, view->gameObject());
  scene.Frame(0.02);
  UIDrawList list;
  canvas->BuildDrawList(list);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].clipped);
  ASSERT_TRUE(list.commands[1].clipped);
  // The clip is the view's own rectangle in pixels: 300 x 150 about (960, 540), so it starts at
  // 960 - 150 and 540 - 75.
  EXPECT_NEAR(list.commands[1].clip.x, 810, 1e-3);
  EXPECT_NEAR(list.commands[1].clip.y, 465, 1e-3);
  EXPECT_NEAR(list.commands[1].clip.width, 300, 1e-3);
  EXPECT_NEAR(list.commands[1].clip.height, 150, 1e-3);
}

// Sums the triangles of a plain list, three vertices each. The absolute value lets either winding
// count, so clockwise and anticlockwise fans compare alike; overlapping triangles would be counted
// twice.
float FanArea(const std::vector<UIVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    area += std::fabs(eng::Vec2::Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position)) / 2;
  return area;
}

TEST(Fill, LinearFillsCutTheRectangleAndThePicture) {
  eng::Rect r{10, 20, 100, 40};
  FillRect left = LinearFill(r, FillMethod::Horizontal, 0.25f, 0);
  EXPECT_FLOAT_EQ(left.dest.width, 25);
  EXPECT_FLOAT_EQ(left.dest.x, 10);
  EXPECT_FLOAT_EQ(left.source.width, 0.25f);
  // The last argument picks the end the fill grows from. From the right, the quarter starts at 10
  // + 75 = 85, and the picture is cut at the same share, 0.75, so it is not squeezed.
  FillRect right = LinearFill(r, FillMethod::Horizontal, 0.25f, 1);
  EXPECT_FLOAT_EQ(right.dest.x, 85);
  EXPECT_FLOAT_EQ(right.source.x, 0.75f);
  FillRect up = LinearFill(r, FillMethod::Vertical, 0.5f, 0);  // grows from the bottom
  EXPECT_FLOAT_EQ(up.dest.y, 40);
  EXPECT_FLOAT_EQ(up.dest.height, 20);
  // An amount above 1 is held to the full rectangle.
  EXPECT_FLOAT_EQ(LinearFill(r, FillMethod::Horizontal, 2.f, 0).dest.width, 100);
}

TEST(Fill, RadialFillCoversItsShareOfTheRectangle) {
  eng::Rect r{0, 0, 100, 60};
  for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 1.f})
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false}) {
        auto fan = RadialFill(r, amount, origin, cw);
        ASSERT_EQ(fan.size() % 3, 0u);
        // Quarter-turn steps from an edge's middle always split the rectangle evenly.
        if (amount == 0.25f || amount == 0.5f || amount == 1.f) {
          // The rectangle's area is 100 x 60 = 6000. The amounts 0.1 and 0.8 are left out because
          // equal angles do not cut equal areas from an oblong; they are checked only for whole
          // triangles and the range of u.
          EXPECT_NEAR(FanArea(fan), 6000 * amount, 1e-1) << amount << " " << origin << " " << cw;
        }
        for (auto& v : fan) {
          EXPECT_GE(v.uv.x, -1e-5f);
          EXPECT_LE(v.uv.x, 1 + 1e-5f);
        }
      }
  EXPECT_TRUE(RadialFill(r, 0, 0, true).empty());
  // From the bottom, clockwise on screen: the first quarter is the bottom-left one.
  auto q = RadialFill(r, 0.25f, 0, true);
  // The centre is (50, 30) and y grows downwards here, so bottom-left means x up to 50 and y from
  // 30. An empty fan would pass this loop, but the area check above already covers this same fill.
  for (auto& v : q) {
    EXPECT_LE(v.position.x, 50 + 1e-3);
    EXPECT_GE(v.position.y, 30 - 1e-3);
  }
}

}  // namespace
}  // namespace uitest
