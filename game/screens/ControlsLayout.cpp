#include "game/screens/ControlsLayout.h"

#include <algorithm>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenGroup.h"
#include "engine/ui/UISprite.h"
#include "game/control/DesktopControls.h"
#include "game/control/InputController.h"
#include "game/control/JoystickMove.h"
#include "game/control/KeyHint.h"
#include "game/control/MouseFireArea.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/screens/GameSettings.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(OnScreenControls)

void OnScreenControls::Fields(eng::FieldVisitor& v) {
  Singleton<OnScreenControls>::Fields(v);
  v("look", look);
  v("stick", stick);
  v("buttons", buttons);
  v("keyCaps", keyCaps);
}

void OnScreenControls::Start() {
  if (auto* settings = GameSettings::gInstance()) {
    always = settings->ShowTouchControls();
    settingLink_ = settings->OnShowTouchControlsChange.Subscribe([this](bool on) { always = on; });
  }
  if (look) look->alpha = Shown() ? 1.f : 0.f;
}

void OnScreenControls::Update() {
  using eng::Input::GetAxis;
  using eng::Input::GetButton;
  bool pointer = stick && stick->isJoystickMove;
  for (auto& b : buttons) pointer = pointer || (b && b->isPressed());
  bool keys = GetAxis(DesktopControls::kMoveX) != 0 || GetAxis(DesktopControls::kMoveY) != 0 ||
              GetButton(DesktopControls::kJump) || GetButton(DesktopControls::kFire) ||
              GetButton(DesktopControls::kPickUp);
  if (pointer) touchInUse = true;
  else if (keys) touchInUse = false;
  if (look) {
    float step = eng::Time::unscaledDeltaTime() / kFadeSeconds;
    float target = Shown() ? 1.f : 0.f;
    look->alpha = look->alpha < target ? std::min(target, look->alpha + step) : std::max(target, look->alpha - step);
  }
  // A finger has no use for the key names.
  bool caps = !touchInUse;
  if (caps != capsShown_) {
    capsShown_ = caps;
    for (auto& c : keyCaps)
      if (c) c->SetActive(caps);
  }
}

namespace {

using namespace eng;
using namespace eng::ui;

Object* Child(Object* parent, const std::string& name, Vec2 at = {}) {
  Object* o = parent->scene()->CreateObject(name, parent);
  o->transform.SetLocalPosition(Vec3(at));
  return o;
}

UISprite* Picture(Object* parent, const std::string& name, Vec2 at, Vec2 size, const char* art, Color color) {
  auto* s = Child(parent, name, at)->AddComponent<UISprite>();
  s->sprite = art;
  s->size = size;
  s->color = color;
  return s;
}

template <class T>
T* Quiet(T* tween) {
  tween->SetEnabled(false);  // a tween plays while enabled; these wait for their group
  return tween;
}

// Fades the widget in with a small pop, and out.
void AddShowHide(Object* o, bool pop) {
  if (!o->GetComponent<AlphaGroup>()) o->AddComponent<AlphaGroup>();
  auto* in = Quiet(o->AddComponent<TweenAlpha>());
  in->from = 0, in->to = 1, in->duration = 0.25f, in->tweenGroup = ControlsLayout::kShowGroup;
  auto* out = Quiet(o->AddComponent<TweenAlpha>());
  out->from = 1, out->to = 0, out->duration = 0.2f, out->tweenGroup = ControlsLayout::kHideGroup;
  if (pop) {
    auto* grow = Quiet(o->AddComponent<TweenScale>());
    grow->from = {0.6f, 0.6f, 1}, grow->to = {1, 1, 1}, grow->duration = 0.25f;
    grow->tweenGroup = ControlsLayout::kShowGroup;
  }
}

Button* RoundButton(Object* parent, const char* name, Vec2 offsetFromCorner, float size, Color face, const char* icon) {
  UISprite* s = Picture(parent, name, {}, {size, size}, "control_button", face);
  s->anchored = true;
  s->anchor = {1, 0};
  s->anchorOffset = offsetFromCorner;
  s->depth = 2;
  auto* b = s->gameObject()->AddComponent<Button>();
  b->pressedColor = {0.75f, 0.75f, 0.75f, 1};
  UISprite* i = Picture(s->gameObject(), "Icon", {0, 2}, {size * 0.52f, size * 0.52f}, icon, Color::White());
  i->depth = 3;
  AddShowHide(s->gameObject(), true);
  return b;
}

}  // namespace

InputController* ControlsLayout::Build(Object* canvasRoot) {
  Object* controls = Child(canvasRoot, "Controls");

  // Under everything: the left mouse button fires wherever nothing else takes it.
  auto* fireArea = Child(controls, "Mouse Fire Area")->AddComponent<UIRect>();
  fireArea->stretch = Stretch::Both;
  fireArea->gameObject()->AddComponent<MouseFireArea>();
  AddShowHide(fireArea->gameObject(), false);

  // The stick's area: the left part of the screen, full height; the base rests near the
  // bottom-left corner and jumps under the finger that presses anywhere in the area.
  auto* area = Child(controls, "Joystick Area")->AddComponent<UIRect>();
  area->pivot = {0, 0.5f};
  area->anchored = true;
  area->anchor = {0, 0.5f};
  area->stretch = Stretch::Vertical;
  area->size = {1280 * kStickAreaShare, 720};
  UISprite* base = Picture(area->gameObject(), "Base", {200, -170}, {kStickRadius * 2.6f, kStickRadius * 2.6f},
                           "control_stick_base", {1, 1, 1, JoystickMove::kRestAlpha});
  base->depth = 1;
  Object* arrow = Child(base->gameObject(), "Arrow");
  UISprite* arrowPicture =
      Picture(arrow, "Picture", {kStickRadius * 1.3f + 14, 0}, {22, 28}, "control_stick_arrow", Color::White());
  arrowPicture->depth = 1;
  UISprite* knob = Picture(base->gameObject(), "Knob", {}, {80, 80}, "control_stick_knob", Color::White());
  knob->depth = 2;
  auto* stick = area->gameObject()->AddComponent<JoystickMove>();
  stick->root = canvasRoot;
  stick->parent = base->gameObject();
  stick->child = knob->gameObject();
  stick->arrow = arrow;
  stick->radius = kStickRadius;
  stick->sprParent = base;
  // Awake ran before the fields were set; take the resting place now.
  stick->baseParentPosition = base->transform()->localPosition();
  arrow->SetActive(false);
  AddShowHide(area->gameObject(), false);

  Button* jump = RoundButton(controls, "Jump Button", {-110, 120}, 150, {0.32f, 0.80f, 0.47f, 1}, "control_icon_jump");
  Button* fire = RoundButton(controls, "Fire Button", {-270, 90}, 120, {0.93f, 0.34f, 0.36f, 1}, "control_icon_fire");
  Button* pickUp =
      RoundButton(controls, "PickUp Button", {-120, 280}, 100, {0.33f, 0.58f, 0.98f, 1}, "control_icon_pickup");
  // On a desktop the keys are what a player uses: each widget names its key, read from
  // the mapping when the match starts (a remapped key shows as remapped). The stick's
  // keys go under its ring, off the ground the creatures walk on.
  std::vector<eng::Ref<Object>> caps;
  for (eng::ui::Label* cap : {screens::KeyCap(base->gameObject(), {0, -kStickRadius * 1.3f - 24}, 250, KeyHint::kMove),
                              screens::KeyCap(jump->gameObject(), {-52, 56}, 76, DesktopControls::kJump),
                              screens::KeyCap(fire->gameObject(), {-42, 46}, 60, DesktopControls::kFire),
                              screens::KeyCap(pickUp->gameObject(), {-38, 38}, 60, DesktopControls::kPickUp)})
    caps.emplace_back(cap->transform()->parent()->object());

  Object* manager = Child(controls, "Input");
  auto* show = manager->AddComponent<TweenGroup>();
  show->targets = controls;
  show->group = kShowGroup;
  show->Collect();
  auto* hide = manager->AddComponent<TweenGroup>();
  hide->targets = controls;
  hide->group = kHideGroup;
  hide->stopAction = TweenStopAction::Disable;
  hide->Collect();

  auto* input = manager->AddComponent<InputController>();
  input->joystickMove = stick;
  input->_tweenManagerSHOW = show;
  input->_tweenManagerHIDE = hide;
  input->buttonJump = jump;
  input->buttonFire = fire;
  input->buttonPickUp = pickUp;
  manager->AddComponent<DesktopControls>()->inputController = input;

  // Seen while touch steers (or always, if the settings say so).
  auto* look = controls->AddComponent<AlphaGroup>();
  auto* seen = manager->AddComponent<OnScreenControls>();
  seen->look = look;
  seen->stick = stick;
  seen->buttons = {jump, fire, pickUp};
  seen->keyCaps = caps;

  // Control is off until a creature is handed over: nothing on screen, nothing pressed.
  hide->StopPlay();
  hide->SetActive(false);
  return InputController::gInstance() ? InputController::gInstance() : input;
}

}  // namespace sb
