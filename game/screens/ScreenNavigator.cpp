/*
 * Keeps a stack of shown screens and gives each late frame's input to the last one. OnLateFrame
 * takes a single branch, then ShowFrames draws the focus as that branch left it. Screens are held
 * as raw pointers, so OnComponentGone must drop one when its component goes. A focus frame is made
 * when a screen first needs it and kept for later.
 */
#include "game/screens/ScreenNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/control/DesktopControls.h"
#include "game/screens/GameUI.h"

namespace sb {

namespace {
constexpr float kFrameMargin = 10;
constexpr int kFrameDepth = 8;  // over the widgets and their key caps
}  // namespace

ScreenNavigator& ScreenNavigator::Of(eng::Scene& scene) {
  if (auto* n = scene.GetSystem<ScreenNavigator>()) return *n;
  return *scene.AddSystem<ScreenNavigator>();
}

void ScreenNavigator::Push(ScreenBase* screen) {
  // Erased first, so a screen shown again moves to the top and is never in the stack twice.
  std::erase(stack_, screen);
  stack_.push_back(screen);
}

void ScreenNavigator::Remove(ScreenBase* screen) {
  std::erase(stack_, screen);
  for (auto& [owner, frame] : frames_)
    if (owner == screen && frame) frame->gameObject()->SetActive(false);
}

ScreenBase* ScreenNavigator::Top() const { return stack_.empty() ? nullptr : stack_.back(); }

void ScreenNavigator::OnComponentGone(eng::Component* c) {
  if (auto* screen = dynamic_cast<ScreenBase*>(c)) {
    std::erase(stack_, screen);
    std::erase_if(frames_, [screen](auto& f) { return f.first == screen; });
  }
}

eng::Vec2 ScreenNavigator::Direction() {
  using eng::Input::GetAxis;
  using eng::Input::GetAxisDown;
  // Reduces two axes to one step; the stronger wins and a tie goes to x. (0.7, 0.7) gives (1, 0),
  // (0.3, 0.6) gives (0, 1), and (0.4, 0.4) gives none.
  auto pick = [](float x, float y) -> eng::Vec2 {
    if (std::fabs(x) >= kAxisThreshold && std::fabs(x) >= std::fabs(y)) return {x > 0 ? 1.f : -1.f, 0};
    if (std::fabs(y) >= kAxisThreshold) return {0, y > 0 ? 1.f : -1.f};
    return {};
  };
  const float now = eng::Time::realtimeSinceStartup();
  // A key that went down this frame moves the focus even if it is already up again.
  eng::Vec2 tapped = pick(GetAxisDown(DesktopControls::kMoveX), GetAxisDown(DesktopControls::kMoveY));
  if (tapped != eng::Vec2{}) {
    held_ = tapped;
    nextRepeat_ = now + kRepeatDelay;
    return tapped;
  }
  eng::Vec2 dir = pick(GetAxis(DesktopControls::kMoveX), GetAxis(DesktopControls::kMoveY));
  if (dir == eng::Vec2{}) {
    held_ = {};
    return {};
  }
  // A new direction without a tap, such as a stick passing the threshold, counts as a fresh press.
  // Held from time 0, it steps at 0, about 0.4, then about every 0.15 seconds.
  if (dir != held_) {
    held_ = dir;
    nextRepeat_ = now + kRepeatDelay;
    return dir;
  }
  if (now < nextRepeat_) return {};
  // Counted from now, not from the missed deadline, so a slow frame yields one step and not a
  // burst.
  nextRepeat_ = now + kRepeatPeriod;
  return dir;
}

void ScreenNavigator::OnLateFrame() {
  ScreenBase* top = Top();
  using eng::Input::GetButtonDown;
  // A top screen with neither a pause nor a back action swallows the press; onPause is only for an
  // empty stack.
  if (GetButtonDown(DesktopControls::kSettings)) {
    if (!top) onPause.Invoke();
    else if (!top->pauseAction.empty()) top->Press(top->pauseAction);
    else if (!top->backAction.empty()) top->Press(top->backAction);
  } else if (top && GetButtonDown(DesktopControls::kBack)) {
    if (!top->backAction.empty()) top->Press(top->backAction);
  } else if (top && GetButtonDown(DesktopControls::kConfirm)) {
    // An action without a press, such as a volume slider, ignores Confirm.
    if (ScreenBase::Action* a = top->Focused(); a && a->press) top->Press(a->name);
  } else if (top) {
    Navigate(*top);
  } else {
    Direction();  // keeps the held direction, so a key held into a screen does not repeat at once
  }
  ShowFrames();
}

void ScreenNavigator::Navigate(ScreenBase& top) {
  eng::Vec2 dir = Direction();
  if (dir == eng::Vec2{}) return;
  ScreenBase::Action* focused = top.Focused();
  // Only sideways input adjusts; up and down still move the focus, or it could not leave a slider.
  if (focused && focused->adjust && dir.y == 0) {
    focused->adjust(dir.x > 0 ? 1 : -1);
    return;
  }
  if (top.MoveFocus(dir))
    if (ScreenBase::Action* now = top.Focused()) eng::Log::Info("focus: " + top.ScreenName() + "/" + now->name);
}

void ScreenNavigator::ShowFrames() {
  ScreenBase* top = Top();
  for (ScreenBase* s : stack_)
    if (eng::Object* hints = s->keyHints.get(); hints && hints->activeSelf() != (s == top)) hints->SetActive(s == top);
  ScreenBase::Action* focused = top ? top->Focused() : nullptr;
  eng::ui::UIRect* widget = focused ? focused->widget.get() : nullptr;
  for (auto& [owner, frame] : frames_)
    if (frame && (owner != top || !widget)) frame->gameObject()->SetActive(false);
  if (!widget) return;
  eng::ui::Canvas* canvas = widget->canvas();
  if (!canvas) return;
  auto it = std::find_if(frames_.begin(), frames_.end(), [top](auto& f) { return f.first == top; });
  // The entry can outlive its sprite; the dead one is dropped and a new frame made on the widget's
  // canvas.
  if (it == frames_.end() || !it->second) {
    if (it != frames_.end()) frames_.erase(it);
    eng::Object* o = canvas->scene()->CreateObject("Focus Frame", canvas->gameObject());
    auto* s = o->AddComponent<eng::ui::UISprite>();
    s->sprite = "menu/ui_focus";
    s->sliceBorder = {22, 22};
    s->depth = kFrameDepth;
    frames_.emplace_back(top, s);
    it = frames_.end() - 1;
  }
  eng::ui::UISprite* frame = it->second.get();
  eng::Rect bounds = widget->CanvasBounds();
  frame->gameObject()->SetActive(true);
  frame->transform()->SetLocalPosition(eng::Vec3(bounds.Center()));
  // The margin counts on both sides: a 220 by 66 button gets a frame of 240 by 86.
  frame->size = {bounds.width + 2 * kFrameMargin, bounds.height + 2 * kFrameMargin};
  // A slow glow, so the eye finds it.
  float pulse = 0.5f + 0.5f * std::sin(eng::Time::realtimeSinceStartup() * 4.f);
  // Opacity swings between 0.7 and 1, once in about 1.6 seconds of real time.
  frame->color = {1, 0.84f, 0.36f, 0.7f + 0.3f * pulse};
}

}  // namespace sb
