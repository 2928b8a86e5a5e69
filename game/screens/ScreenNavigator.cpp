#include "game/screens/ScreenNavigator.h"

#include <algorithm>
#include <cmath>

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
  float x = eng::Input::GetAxis(DesktopControls::kMoveX), y = eng::Input::GetAxis(DesktopControls::kMoveY);
  eng::Vec2 dir;
  if (std::fabs(x) >= kAxisThreshold && std::fabs(x) >= std::fabs(y)) dir = {x > 0 ? 1.f : -1.f, 0};
  else if (std::fabs(y) >= kAxisThreshold) dir = {0, y > 0 ? 1.f : -1.f};
  const float now = eng::Time::realtimeSinceStartup();
  if (dir == eng::Vec2{}) {
    held_ = {};
    return {};
  }
  if (dir != held_) {
    held_ = dir;
    nextRepeat_ = now + kRepeatDelay;
    return dir;
  }
  if (now < nextRepeat_) return {};
  nextRepeat_ = now + kRepeatPeriod;
  return dir;
}

void ScreenNavigator::OnLateFrame() {
  ScreenBase* top = Top();
  using eng::Input::GetButtonDown;
  if (GetButtonDown(DesktopControls::kSettings)) {
    if (!top) onPause.Invoke();
    else if (!top->pauseAction.empty()) top->Press(top->pauseAction);
    else if (!top->backAction.empty()) top->Press(top->backAction);
  } else if (top && GetButtonDown(DesktopControls::kBack)) {
    if (!top->backAction.empty()) top->Press(top->backAction);
  } else if (top && GetButtonDown(DesktopControls::kConfirm)) {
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
  if (focused && focused->adjust && dir.y == 0) {
    focused->adjust(dir.x > 0 ? 1 : -1);
    return;
  }
  top.MoveFocus(dir);
}

void ScreenNavigator::ShowFrames() {
  ScreenBase* top = Top();
  ScreenBase::Action* focused = top ? top->Focused() : nullptr;
  eng::ui::UIRect* widget = focused ? focused->widget.get() : nullptr;
  for (auto& [owner, frame] : frames_)
    if (frame && (owner != top || !widget)) frame->gameObject()->SetActive(false);
  if (!widget) return;
  eng::ui::Canvas* canvas = widget->canvas();
  if (!canvas) return;
  auto it = std::find_if(frames_.begin(), frames_.end(), [top](auto& f) { return f.first == top; });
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
  frame->transform()->localPosition = eng::Vec3(bounds.Center());
  frame->size = {bounds.width + 2 * kFrameMargin, bounds.height + 2 * kFrameMargin};
  // A slow glow, so the eye finds it.
  float pulse = 0.5f + 0.5f * std::sin(eng::Time::realtimeSinceStartup() * 4.f);
  frame->color = {1, 0.84f, 0.36f, 0.7f + 0.3f * pulse};
}

}  // namespace sb
