// "ui-test": one of every widget on a real window, for screenshots and for pressing by
// hand (or by a scripted mouse). Every click prints "clicked: <name>" on stdout; the
// Quit button ends the program. The layout is in canvas units of a 720-high screen, so
// on the default 1280 x 720 window one unit is one pixel: the Play button's centre is
// at window pixel (220, 220) and the Quit button's at (220, 490).
#include "app/stages/StageKit.h"
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/platform/Loop.h"
#include "engine/platform/Stages.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISprite.h"

namespace {

using namespace eng;
using namespace eng::ui;

constexpr Color kGold{1.0f, 0.82f, 0.29f, 1};
constexpr Color kMuted{0.62f, 0.67f, 0.76f, 1};

// Creates a child of `parent` with one widget on it. `at` is relative to the parent, and T needs a
// `size` field, as the widgets used here have.
template <class T>
T* Add(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
  Object* o = parent->scene()->CreateObject(name, parent);
  o->transform.SetLocalPosition(Vec3(at));
  T* c = o->AddComponent<T>();
  c->size = size;
  return c;
}

UISprite* Picture(Object* parent, const std::string& name, Vec2 at, Vec2 size, const char* sprite, Color color,
                  float slice = 0) {
  auto* s = Add<UISprite>(parent, name, at, size);
  s->sprite = sprite;
  s->color = color;
  s->sliceBorder = {slice, slice};
  return s;
}

// The box is 1.4 times the font size high, so a 20-unit font gets a box 28 units high.
Label* Text(Object* parent, const std::string& name, Vec2 at, float width, const std::string& text, float fontSize,
            Color color = Color::White(), TextAlign align = TextAlign::Center) {
  auto* l = Add<Label>(parent, name, at, {width, fontSize * 1.4f});
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->alignment = align;
  return l;
}

// Returns the panel's own object, so everything added to it is placed from the panel's centre. The
// title and rule take the top of its 560 height, which leaves content the space below y = 220.
Object* Panel(Object* root, const char* name, Vec2 at, const std::string& title) {
  UISprite* p = Picture(root, name, at, {380, 560}, "ui_panel", Color::White(), 16);
  Text(p->gameObject(), "Title", {0, 245}, 340, title, 24, kGold);
  Picture(p->gameObject(), "Rule", {0, 220}, {320, 2}, "", {1, 1, 1, 0.12f});
  return p->gameObject();
}

// The Button shares an object with its face sprite, while the caption is a child. The disabled
// look reuses the normal sprite and differs by colour. `name` matters beyond the scene tree: the
// director prints it on a click and compares it with "Quit".
Button* MakeButton(Object* parent, const char* name, Vec2 at, Vec2 size, const char* caption, Color face) {
  UISprite* s = Picture(parent, name, at, size, "ui_button", face, 18);
  auto* b = s->gameObject()->AddComponent<Button>();
  b->normalSprite = "ui_button";
  b->pressedSprite = "ui_button_down";
  b->disabledSprite = "ui_button";
  b->pressedColor = {0.86f, 0.86f, 0.86f, 1};
  b->disabledColor = {0.42f, 0.44f, 0.48f, 1};
  Label* l = Text(s->gameObject(), "Caption", {0, 2}, size.x, caption, 26);
  l->color = {1, 1, 1, 1};
  return b;
}

// The check mark is a separate child, handed to the toggle before its first state is set. The
// caption is 200 wide and centred at x = 130, so it begins at 30, ten units to the right of the
// 40-unit box.
Toggle* MakeToggle(Object* parent, const char* name, Vec2 at, const char* caption, bool on) {
  UISprite* box = Picture(parent, name, at, {40, 40}, "ui_cell", {0.55f, 0.85f, 1, 1}, 12);
  UISprite* check = Picture(box->gameObject(), "Check", {0, 0}, {32, 32}, "ui_check", {0.55f, 1, 0.6f, 1});
  auto* t = box->gameObject()->AddComponent<Toggle>();
  t->checkmark = check->gameObject();
  t->Set(on, false);
  Text(box->gameObject(), "Caption", {130, 0}, 200, caption, 20, Color::White(), TextAlign::Left);
  return t;
}

// Keeps the stage alive: answers clicks, moves the energy bar, rests a finger on the
// "Pressed" button so its pressed look shows in a still picture.
class UiTestDirector : public Behaviour {
 public:
  // Build fills these pointers in before Start runs; the director doesn't own them. Start and
  // Update use them without null checks, so a new layout must still provide each one they touch.
  std::vector<Button*> buttons;
  Label* status = nullptr;
  Label* sliderLabel = nullptr;
  Slider* slider = nullptr;
  UISprite* energy = nullptr;
  UISprite* cooldown = nullptr;
  Label* cooldownLabel = nullptr;
  Button* held = nullptr;
  Canvas* canvas = nullptr;

  // Subscribes to each button in the list, weapon cells included, so a button has to be added
  // before this runs. The slider's caption is written once by hand here, since no change has been
  // reported yet.
  void Start() override {
    for (Button* b : buttons) {
      subscriptions_.push_back(b->onClick.Subscribe([this, b](const ui::PointerEvent&) { Clicked(b); }));
    }
    subscriptions_.push_back(slider->onChange.Subscribe([this](float v) { ShowSlider(v); }));
    ShowSlider(slider->value);
  }

  void Update() override {
    frame_++;
    // The first frame on the window has sized the canvas; press where it is drawn.
    if (frame_ == 2) {
      // The button's bounds are in canvas units but the press is given in window coordinates, so
      // the centre is converted first.
      Vec2 at = canvas->CanvasToWindow(held->GetComponent<UIRect>()->CanvasBounds().Center());
      // No matching release is ever sent for this finger, which is what keeps the button looking
      // pressed.
      UIInput::Of(*scene()).PointerDown(at, kRestingFinger);
      // Printed after the press and flushed at once, so a script reading stdout through a pipe
      // knows when it can start.
      std::printf("ui-test: ready\n");
      std::fflush(stdout);
    }
    // Unscaled time keeps the bars moving whatever the game's time scale is.
    t_ += Time::unscaledDeltaTime();
    // Swings between 0.25 and 0.85, so the bar is never quite empty or full; one swing there and
    // back takes about 3.7 seconds.
    energy->fillAmount = 0.55f + 0.3f * std::sin(t_ * 1.7f);
    // Starts at 0.7 to agree with the label's initial "70%", gains 0.1 a second and wraps to 0
    // after 3 seconds. From then on a full turn takes 10 seconds.
    float c = std::fmod(0.7f + t_ * 0.1f, 1.f);
    cooldown->fillAmount = c;
    // The cast cuts off the fraction, and `c` stays below 1, so the label runs from 0% to 99%.
    cooldownLabel->text = std::to_string(static_cast<int>(c * 100)) + "%";
  }

 private:
  static constexpr int kRestingFinger = 100;

  // Shared by the panel's buttons and the weapon cells, which are told apart by object name alone.
  // Renaming the Quit button would leave it reporting clicks without ending the program. The line
  // is flushed before the quit request, so a listener gets it first.
  void Clicked(Button* b) {
    const std::string& name = b->gameObject()->name;
    std::printf("clicked: %s\n", name.c_str());
    std::fflush(stdout);
    status->text = "Last click: [FFD24A]" + name + "[-]";
    if (name == "Quit") Loop::RequestQuit(0);
  }
  void ShowSlider(float v) {
    // Adding 0.5 before the cast rounds to the nearest percent: 0.996 becomes 100.1 and shows 100,
    // where a bare cast would show 99.
    sliderLabel->text = "Camera zoom [6BC8FF]" + std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%[-]";
  }

  // Kept as members so they last as long as the director, whose `this` the handlers capture.
  std::vector<Subscription> subscriptions_;
  int frame_ = 0;
  float t_ = 0;
};

// Builds the canvas, then the director, then the three panels from left to right. Each panel hands
// the director the widgets it has to drive, and the director's Start relies on all of them being
// there.
void Build(Scene& s) {
  stage::StageCamera(s, eng::Vec3(0, 0, 0), eng::Color{0.05f, 0.06f, 0.09f, 1});

  Object* root = s.CreateObject("UI");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceHeight = 720;

  UISprite* backdrop = Picture(root, "Backdrop", {}, {1280, 720}, "ui_backdrop", Color::White());
  backdrop->stretch = Stretch::Both;

  Label* title = Text(root, "Heading", {}, 900, "[FFD24A]SILKBRAWL[-]   UI toolkit", 34);
  // Anchored to the top centre and moved 40 units down, so the heading follows the window's edge;
  // the position passed above is left at zero. The hint does the same from the bottom edge.
  title->anchored = true;
  title->anchor = {0.5f, 1};
  title->anchorOffset = {0, -40};
  Label* hint = Text(root, "Hint", {}, 900,
                     "[8FA3C8]Click the buttons, drag the slider, scroll the arsenal. Quit ends the test.[-]", 18);
  hint->anchored = true;
  hint->anchor = {0.5f, 0};
  hint->anchorOffset = {0, 26};

  // Added before the panels so that each section below can store its widgets in it as they are
  // made.
  auto* director = root->AddComponent<UiTestDirector>();
  director->canvas = canvas;

  // Buttons: normal, pressed (a finger rests on it), disabled, and the way out.
  Object* buttons = Panel(root, "Buttons Panel", {-420, -10}, "Buttons");
  // The panel sits at (-420, -10), so this centre is 420 left of and 140 above the middle of the
  // canvas: pixel (640 - 420, 360 - 140) = (220, 220) in the default window. Moving the panel or
  // the button shifts the position scripted clicks rely on.
  Button* play = MakeButton(buttons, "Play", {0, 150}, {300, 72}, "Play", {0.32f, 0.80f, 0.47f, 1});
  Button* pressed = MakeButton(buttons, "Pressed", {0, 60}, {300, 72}, "Pressed", {0.33f, 0.58f, 0.98f, 1});
  Button* disabled = MakeButton(buttons, "Disabled", {0, -30}, {300, 72}, "Disabled", {0.98f, 0.62f, 0.25f, 1});
  disabled->interactable = false;
  // The caption is a label of its own, so it is faded here separately from the button's face.
  disabled->GetComponentInChildren<Label>()->color = {1, 1, 1, 0.45f};
  Button* quit = MakeButton(buttons, "Quit", {0, -120}, {300, 72}, "Quit", {0.93f, 0.34f, 0.36f, 1});
  director->status = Text(buttons, "Status", {0, -205}, 340, "Last click: [A0A8B8]none[-]", 20, kMuted);
  // This assigns the whole list, so it must stay ahead of the weapon loop, which appends to it;
  // run later, it would drop the cells and their clicks would go unreported.
  director->buttons = {play, pressed, disabled, quit};
  director->held = pressed;

  // Labels with colour markup, fill bars, a cooldown ring, toggles and a slider.
  Object* bars = Panel(root, "Bars Panel", {0, -10}, "Labels and bars");
  Text(bars, "Stats", {0, 180}, 340, "[FF6B6B]Health[-] 60 / 100    [6BC8FF]Shield[-] 40", 20);
  Picture(bars, "Health Back", {0, 140}, {300, 26}, "ui_pill", {0.20f, 0.23f, 0.31f, 1}, 12);
  // Has the same place and size as the back, so a fill of 0.6 leaves 40 % of the back showing, in
  // line with the 60 / 100 in the text above.
  UISprite* health = Picture(bars, "Health Fill", {0, 140}, {300, 26}, "ui_pill", {0.95f, 0.33f, 0.36f, 1}, 12);
  health->fillMethod = FillMethod::Horizontal;
  health->fillAmount = 0.6f;
  Text(bars, "Health Value", {0, 140}, 300, "60%", 16);
  Picture(bars, "Energy Back", {0, 100}, {300, 26}, "ui_pill", {0.20f, 0.23f, 0.31f, 1}, 12);
  director->energy = Picture(bars, "Energy Fill", {0, 100}, {300, 26}, "ui_pill", {0.35f, 0.80f, 1, 1}, 12);
  director->energy->fillMethod = FillMethod::Horizontal;
  Text(bars, "Energy Value", {0, 100}, 300, "Energy", 16);

  Picture(bars, "Cooldown Back", {-95, 10}, {110, 110}, "ui_ring", {1, 1, 1, 0.10f});
  // Laid exactly over the faint ring, which stays visible as the track wherever this one isn't
  // filled.
  director->cooldown = Picture(bars, "Cooldown", {-95, 10}, {110, 110}, "ui_ring", kGold);
  director->cooldown->fillMethod = FillMethod::Radial360;
  director->cooldown->fillOrigin = 2;  // from the top, clockwise
  director->cooldownLabel = Text(bars, "Cooldown Value", {-95, 10}, 100, "70%", 22, kGold);
  MakeToggle(bars, "Sound", {0, 40}, "Sound", true);
  MakeToggle(bars, "Vibration", {0, -20}, "Vibration", false);

  // Its text comes from ShowSlider, first in the director's Start and then on each change.
  director->sliderLabel = Text(bars, "Slider Caption", {0, -95}, 340, "", 20);
  UISprite* track = Picture(bars, "Zoom Slider", {0, -135}, {300, 22}, "ui_pill", {0.20f, 0.23f, 0.31f, 1}, 11);
  UISprite* trackFill = Picture(track->gameObject(), "Fill", {0, 0}, {300, 22}, "ui_pill", {0.35f, 0.80f, 1, 1}, 11);
  trackFill->fillMethod = FillMethod::Horizontal;
  UISprite* knob = Picture(track->gameObject(), "Thumb", {0, 0}, {40, 40}, "ui_knob", Color::White());
  // The slider sits on the track's object, with the fill and thumb as children. Its starting value
  // of 0.4 is what the director reads for the first caption, "40%".
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->foreground = trackFill;
  slider->thumb = knob->gameObject();
  slider->value = 0.4f;
  director->slider = slider;
  Text(bars, "Markup", {0, -200}, 340, "[FFD24A]Gold[-], [6BC8FF]blue[-] and [9CFF8A]green[-] in one label", 18,
       kMuted);

  // A grid of weapons in a scroll view: more than fits, so it scrolls and clips.
  Object* arsenal = Panel(root, "Arsenal Panel", {420, -10}, "Arsenal");
  UISprite* view = Picture(arsenal, "Scroll View", {0, -15}, {340, 430}, "", {0, 0, 0, 0.25f});
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->movement = ScrollMovement::Vertical;
  Object* content = s.CreateObject("Content", view->gameObject());
  // 215 is half the view's height of 430, and 60 is about half a grid cell. The content's origin
  // is therefore at 155, roughly half a cell below the view's top edge.
  content->transform.SetLocalPosition({0, 215 - 60, 0});
  auto* grid = content->AddComponent<Grid>();
  // Three cells of 108 take 324 of the view's 340 width. The 15 items make 5 rows of 122, or 610
  // units against a height of 430, which is why the list has to scroll. Keep the total above 430
  // if items are removed.
  grid->cellSize = {108, 122};
  grid->maxPerLine = 3;
  grid->pivot = {0.5f, 1};
  struct Item {
    const char* name;
    const char* art;
    Color tint;
  };
  const Item items[] = {
      {"Pistol", "crate", {0.9f, 0.8f, 0.6f, 1}},   {"Rifle", "crate", {0.6f, 0.8f, 1, 1}},
      {"Shotgun", "crate", {1, 0.6f, 0.5f, 1}},     {"Sniper", "ui_ring", {0.8f, 0.9f, 1, 1}},
      {"Charge", "spark", {0.6f, 1, 0.9f, 1}},      {"Flamer", "spark", {1, 0.6f, 0.2f, 1}},
      {"Rockets", "crate", {0.8f, 0.5f, 0.5f, 1}},  {"Blade", "spark", {0.5f, 1, 1, 1}},
      {"Laser", "spark", {1, 0.3f, 0.4f, 1}},       {"Grenade", "creature_body", {0.5f, 0.8f, 0.4f, 1}},
      {"Mine", "ui_knob", {0.9f, 0.4f, 0.3f, 1}}, {"Spider", "creature_body", {0.95f, 0.8f, 0.25f, 1}},
      {"Web", "spark", {1, 1, 1, 1}},               {"Magnet", "ui_ring", {0.7f, 0.6f, 1, 1}},
      {"Shield", "crate", {0.4f, 0.7f, 1, 1}},
  };
  for (const Item& item : items) {
    // No position is given because the grid lays the cells out. At 96 x 110 inside a 108 x 122
    // slot, each leaves 12 units between neighbours.
    UISprite* cell = Picture(content, item.name, {}, {96, 110}, "ui_cell", {0.75f, 0.85f, 1, 1}, 12);
    auto* b = cell->gameObject()->AddComponent<Button>();
    b->pressedColor = {0.7f, 0.7f, 0.7f, 1};
    // Sits beside the Button on the same object, so a drag that begins on a cell can scroll the
    // list; the cells cover most of the view.
    cell->gameObject()->AddComponent<DragScrollView>();
    Picture(cell->gameObject(), "Icon", {0, 12}, {56, 56}, item.art, item.tint);
    Text(cell->gameObject(), "Name", {0, -38}, 92, item.name, 15);
    // Puts the cell in the director's list, so clicking a weapon is printed and shown in the
    // status line like any other button.
    director->buttons.push_back(b);
  }
  Text(arsenal, "Scroll Hint", {0, -250}, 340, "drag to scroll", 16, kMuted);
}

}  // namespace

ENG_STAGE("ui-test", Build)
