#include <string>
#include <vector>

#include "UIFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISprite.h"

using eng::Subscription;
using eng::Vec2;
using namespace eng::ui;

namespace uitest {
namespace {

class WidgetTest : public UIFixture {
 protected:
  // A button whose notifications are written into `log` as "name:press" and so on.
  Button* MakeButton(const std::string& name, Vec2 at, Vec2 size, eng::Object* parent = nullptr) {
    auto* sprite = Add<UISprite>(name.c_str(), at, size, parent);
    auto* b = sprite->gameObject()->AddComponent<Button>();
    subs.push_back(b->onPress.Subscribe([this, name](const PointerEvent&) { log.push_back(name + ":press"); }));
    subs.push_back(b->onRelease.Subscribe([this, name](const PointerEvent&) { log.push_back(name + ":release"); }));
    subs.push_back(b->onClick.Subscribe([this, name](const PointerEvent&) { log.push_back(name + ":click"); }));
    subs.push_back(b->onDrag.Subscribe([this, name](const PointerEvent&) { log.push_back(name + ":drag"); }));
    return b;
  }
  std::vector<std::string> log;
  std::vector<Subscription> subs;
};

using Log = std::vector<std::string>;

TEST_F(WidgetTest, ButtonHearsPressReleaseAndClickAtItsPixels) {
  MakeButton("play", {100, 50}, {80, 40});
  scene.Frame(0.02);
  // (100, 50) on the canvas is window pixel (1110, 465); the button spans 1050..1170 x 435..495.
  input->PointerDown({1165, 440});
  input->PointerUp({1165, 440});
  EXPECT_EQ(log, (Log{"play:press", "play:release", "play:click"}));

  log.clear();
  input->PointerDown({1175, 465});  // just outside: 5 pixels right of its edge
  input->PointerUp({1175, 465});
  EXPECT_TRUE(log.empty());

  // Released elsewhere: a release, no click; the moves in between are drags.
  input->PointerDown({1110, 465});
  input->PointerMove({1300, 700});
  input->PointerUp({1300, 700});
  EXPECT_EQ(log, (Log{"play:press", "play:drag", "play:release"}));
}

TEST_F(WidgetTest, ThePressedButtonKeepsThePointerWhileItIsHeld) {
  MakeButton("a", {-100, 0}, {100, 100});
  MakeButton("b", {100, 0}, {100, 100});
  scene.Frame(0.02);
  input->PointerDown(Px({-100, 0}));
  input->PointerMove(Px({100, 0}));  // over b now, but a holds the pointer
  input->PointerUp(Px({100, 0}));
  EXPECT_EQ(log, (Log{"a:press", "a:drag", "a:release"}));
  // Two fingers at once: each goes to its own button.
  log.clear();
  input->PointerDown(Px({-100, 0}), 1);
  input->PointerDown(Px({100, 0}), 2);
  input->PointerUp(Px({100, 0}), 2);
  input->PointerUp(Px({-100, 0}), 1);
  EXPECT_EQ(log, (Log{"a:press", "b:press", "b:release", "b:click", "a:release", "a:click"}));
}

TEST_F(WidgetTest, TheTopmostWidgetTakesThePointer) {
  MakeButton("under", {0, 0}, {200, 200});
  MakeButton("over", {0, 0}, {50, 50});  // later in the tree: drawn and hit on top
  scene.Frame(0.02);
  Click({0, 0});
  Click({80, 80});
  EXPECT_EQ(log, (Log{"over:press", "over:release", "over:click", "under:press", "under:release", "under:click"}));

  // A blocking panel on a higher depth covers both; a locked alpha group lets the pointer through.
  log.clear();
  auto* panel = Add<UISprite>("Modal", {0, 0}, {400, 400});
  panel->raycastTarget = true;
  panel->depth = 5;
  scene.Frame(0.02);
  Click({0, 0});
  EXPECT_TRUE(log.empty());
  panel->gameObject()->AddComponent<AlphaGroup>()->interactable = false;
  Click({0, 0});
  EXPECT_EQ(log, (Log{"over:press", "over:release", "over:click"}));
}

TEST_F(WidgetTest, DisabledButtonShowsItsLookAndNeverClicks) {
  Button* b = MakeButton("buy", {0, 0}, {100, 50});
  b->disabledSprite = "ui/grey.svg";
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  scene.Frame(0.02);
  auto* sprite = b->GetComponent<UISprite>();

  input->PointerDown(Px({0, 0}));
  EXPECT_FLOAT_EQ(sprite->tint.r, 0.5f);  // pressed look while held
  input->PointerUp(Px({0, 0}));
  EXPECT_FLOAT_EQ(sprite->tint.r, 1.f);

  log.clear();
  b->SetInteractable(false);
  EXPECT_EQ(sprite->sprite, "ui/grey.svg");
  EXPECT_EQ(sprite->tint, b->disabledColor);
  input->PointerDown(Px({0, 0}));
  input->PointerMove(Px({10, 0}));
  input->PointerUp(Px({0, 0}));
  EXPECT_TRUE(log.empty());

  // Switched off while held: no release later, and the button is not left looking pressed.
  b->SetInteractable(true);
  log.clear();
  input->PointerDown(Px({0, 0}));
  b->gameObject()->SetActive(false);
  input->PointerUp(Px({0, 0}));
  EXPECT_EQ(log, (Log{"buy:press"}));
  b->gameObject()->SetActive(true);
  EXPECT_FALSE(b->isPressed());
}

TEST_F(WidgetTest, AHiddenOrClippedButtonIsNotHit) {
  auto* view = Add<UIRect>("View", {0, 0}, {100, 100});
  view->gameObject()->AddComponent<ScrollView>()->movement = ScrollMovement::Horizontal;
  MakeButton("item", {50, 0}, {100, 100}, view->gameObject());  // half outside the view
  scene.Frame(0.02);
  Click({75, 0});  // on the item, but cut away by the view
  EXPECT_TRUE(log.empty());
  Click({25, 0});
  EXPECT_EQ(log, (Log{"item:press", "item:release", "item:click"}));
}

TEST_F(WidgetTest, GridLaysOutActiveChildrenInRows) {
  eng::Object* g = scene.CreateObject("Grid", root);
  auto* grid = g->AddComponent<Grid>();
  grid->cellSize = {100, 50};
  grid->maxPerLine = 2;
  std::vector<eng::Object*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(scene.CreateObject("Cell" + std::to_string(i), g));
  cells[2]->SetActive(false);
  grid->Reposition();
  const Vec2 expected[] = {{0, 0}, {100, 0}, {}, {0, -50}, {100, -50}, {0, -100}};
  for (int i : {0, 1, 3, 4, 5}) {
    EXPECT_FLOAT_EQ(cells[i]->transform.localPosition().x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(cells[i]->transform.localPosition().y, expected[i].y) << i;
  }
  // Centred, in columns: 5 cells, 2 per column -> 3 columns, 2 rows around the origin.
  grid->arrangement = GridArrangement::Vertical;
  grid->pivot = {0.5f, 0.5f};
  grid->repositionNow = true;
  scene.Frame(0.02);
  EXPECT_FLOAT_EQ(cells[0]->transform.localPosition().x, -100);
  EXPECT_FLOAT_EQ(cells[0]->transform.localPosition().y, 25);
  EXPECT_FLOAT_EQ(cells[1]->transform.localPosition().y, -25);
  EXPECT_FLOAT_EQ(cells[5]->transform.localPosition().x, 100);
  EXPECT_FLOAT_EQ(cells[5]->transform.localPosition().y, 25);
  EXPECT_FALSE(grid->repositionNow);
}

class ScrollTest : public WidgetTest {
 protected:
  // A 200 x 100 view over a 200 x 300 column of three items, the first at the top.
  ScrollTest() {
    auto* v = Add<UIRect>("View", {0, 0}, {200, 100});
    view = v->gameObject()->AddComponent<ScrollView>();
    content = scene.CreateObject("Content", v->gameObject());
    for (int i = 0; i < 3; ++i) {
      Button* b = MakeButton("item" + std::to_string(i), {0, 0 - 100.f * i}, {200, 100}, content);
      b->gameObject()->AddComponent<DragScrollView>();
    }
    scene.Frame(0.02);
  }
  float contentY() const { return content->transform.localPosition().y; }
  ScrollView* view = nullptr;
  eng::Object* content = nullptr;
};

TEST_F(ScrollTest, DraggingScrollsAndIsNotAClick) {
  input->PointerDown(Px({0, 0}));
  input->PointerMove(Px({0, 30}));
  input->PointerMove(Px({0, 80}));
  EXPECT_NEAR(contentY(), 80, 1e-3);  // the content follows the finger, threshold included
  input->PointerUp(Px({0, 80}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "item0:click") + std::count(log.begin(), log.end(), "item1:click"), 0);
  // Flicked across frames, it carries on after the release and comes to rest.
  Run(2);
  float rest = contentY();
  input->PointerDown(Px({0, 0}));
  for (float y : {10.f, 20.f, 30.f}) {
    input->PointerMove(Px({0, y}));
    scene.Frame(0.02);
  }
  input->PointerUp(Px({0, 30}));
  EXPECT_NEAR(contentY(), rest + 30, 1e-3);
  scene.Frame(0.02);
  EXPECT_GT(contentY(), rest + 30);
  Run(2);
  EXPECT_FALSE(view->isMoving());
  // A tap without moving still clicks the item under it.
  log.clear();
  Run(2);
  Click({0, 0});
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.back().ends_with(":click")) << log.back();
}

TEST_F(ScrollTest, PulledPastTheEndItSpringsBack) {
  int stopped = 0;
  auto sub = view->onStoppedMoving.Subscribe([&] { stopped++; });
  // Dragged down past the top: the first item leaves the view's top edge.
  input->PointerDown(Px({0, 0}));
  for (float y : {-10.f, -20.f, -30.f, -40.f}) input->PointerMove(Px({0, y}));
  input->PointerUp(Px({0, -40}));
  EXPECT_LT(contentY(), -15);  // resisted: half of the pull once outside
  EXPECT_GT(contentY(), -40);
  Run(1.5);
  EXPECT_NEAR(contentY(), 0, 1e-3);
  EXPECT_EQ(stopped, 1);
  // And past the bottom end: back to where the last item fills the view (y = 200).
  input->PointerDown(Px({0, 0}));
  for (int y = 20; y <= 300; y += 20) input->PointerMove(Px({0, static_cast<float>(y)}));
  input->PointerUp(Px({0, 300}));
  Run(2);
  EXPECT_NEAR(contentY(), 200, 1e-3);
  // The time scale does not matter: it runs on real time.
  eng::Time::SetTimeScale(0);
  input->PointerDown(Px({0, 0}));
  for (float y : {20.f, 40.f, 60.f}) input->PointerMove(Px({0, y}));
  input->PointerUp(Px({0, 60}));
  EXPECT_GT(contentY(), 220);
  Run(2);
  EXPECT_NEAR(contentY(), 200, 1e-3);
}

TEST_F(WidgetTest, SliderMapsAPressAndADragToItsValue) {
  auto* bar = Add<UIRect>("Bar", {0, 0}, {200, 20});
  auto* fill = Add<UISprite>("Fill", {0, 0}, {200, 20}, bar->gameObject());
  fill->fillMethod = FillMethod::Horizontal;
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  slider->foreground = fill;
  std::vector<float> changes;
  auto sub = slider->onChange.Subscribe([&](float v) { changes.push_back(v); });
  scene.Frame(0.02);

  input->PointerDown(Px({-50, 0}));  // a quarter along
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  input->PointerMove(Px({50, 30}));  // height does not matter
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
  input->PointerMove(Px({400, 0}));  // beyond the end
  EXPECT_FLOAT_EQ(slider->value, 1.f);
  input->PointerUp(Px({400, 0}));
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.f}));

  slider->numberOfSteps = 5;  // 0, 0.25, 0.5, 0.75, 1
  slider->direction = SliderDirection::RightToLeft;
  input->PointerDown(Px({-40, 0}));  // 0.7 from the right: snaps to 0.75
  input->PointerUp(Px({-40, 0}));
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
}

TEST_F(WidgetTest, TogglesFlipAndRadioGroupsKeepOneOn) {
  auto make = [&](const char* name, Vec2 at, int group) {
    auto* r = Add<UIRect>(name, at, {50, 50});
    auto* t = r->gameObject()->AddComponent<Toggle>();
    t->group = group;
    t->checkmark = scene.CreateObject("Check", r->gameObject());
    return t;
  };
  Toggle* sound = make("Sound", {-200, 0}, 0);
  Toggle* tabA = make("TabA", {0, 0}, 1);
  Toggle* tabB = make("TabB", {100, 0}, 1);
  tabA->Set(true);
  scene.Frame(0.02);
  Click({-200, 0});
  EXPECT_TRUE(sound->value);
  EXPECT_TRUE(sound->checkmark->activeSelf());
  Click({-200, 0});
  EXPECT_FALSE(sound->value);
  EXPECT_FALSE(sound->checkmark->activeSelf());
  Click({100, 0});
  EXPECT_TRUE(tabB->value);
  EXPECT_FALSE(tabA->value);
  Click({100, 0});  // clicking the one that is on keeps it on
  EXPECT_TRUE(tabB->value);
}

}  // namespace
}  // namespace uitest
