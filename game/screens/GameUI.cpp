/*
 * Runs a screen's life: showing and hiding its root group, its place among the screens that take
 * keys, and the named actions that clicks, keys or callers press. IsShow is the state the rest
 * hangs on: showing sets it and joins the navigator, hiding clears it and leaves, and Reachable
 * refuses every action while it is false. An action must be added before Bind can give it a
 * widget. The focus is kept as a name and checked again whenever it is asked for.
 */
#include "game/screens/GameUI.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/screens/ScreenNavigator.h"
#include "game/screens/SoundAndMusicController.h"

namespace sb {

ScreenBase::~ScreenBase() = default;

void ScreenBase::ScreenFields(eng::FieldVisitor& v) {
  v("debug", debug);
  v("_group", _group);
  v("_tweenManagerSHOW", _tweenManagerSHOW);
  v("_tweenManagerHIDE", _tweenManagerHIDE);
  v("_startAction", _startAction);
}

std::string ScreenBase::ScreenName() const {
  const eng::ComponentType* type = eng::TypeRegistry::Of(typeid(Self()));
  return type ? type->name : Self().TypeName();
}

void ScreenBase::ApplyStartAction() {
  IsShow = _startAction == StartAction::Show;
  if (_group) _group->SetActive(IsShow);
  Enlist(IsShow);
}

void ScreenBase::SetGroup(eng::Object* root) {
  _group = root;
  if (root) root->SetActive(IsShow);
}

void ScreenBase::Enlist(bool shown) {
  eng::Scene* scene = Self().scene();
  if (!scene) return;
  if (shown && takesKeys) {
    // Each showing starts the focus afresh, so Focused falls back to defaultFocus.
    focused_.clear();
    ScreenNavigator::Of(*scene).Push(this);
  } else if (!shown) {
    if (auto* nav = scene->GetSystem<ScreenNavigator>()) nav->Remove(this);
  }
}

void ScreenBase::Forget() {
  // The click handlers hold a pointer to this screen, so they must go before it does.
  clickLinks_.clear();
  if (eng::Scene* scene = Self().scene())
    if (auto* nav = scene->GetSystem<ScreenNavigator>()) nav->Remove(this);
}

void ScreenBase::SShow() {
  if (IsShow) return;
  if (debug) eng::Log::Info("Show: " + Self().gameObject()->name);
  TweenManager* show = _tweenManagerSHOW.get();
  if (!show) {
    if (_group) _group->SetActive(true);
    IsShow = true;
  } else {
    // A show still running is left to finish.
    if (show->animating()) return;
    IsShow = true;
    if (_group) _group->SetActive(true);
    // A hide still running would switch the group off at its end, under a screen that is shown
    // again.
    if (TweenManager* hide = _tweenManagerHIDE.get()) hide->StopPlay();
    show->ResetToBeginning();
    show->Play();
  }
  Enlist(true);
}

void ScreenBase::HHide() {
  if (!IsShow) return;
  if (debug) eng::Log::Info("Hide: " + Self().gameObject()->name);
  TweenManager* hide = _tweenManagerHIDE.get();
  if (!hide) {
    if (_group) _group->SetActive(false);
    IsShow = false;
  } else {
    if (hide->animating()) return;
    // Cleared before the tween ends: the group stays visible while it plays, but Reachable already
    // refuses presses.
    IsShow = false;
    if (TweenManager* show = _tweenManagerSHOW.get()) show->StopPlay();
    // The callback holds its own reference to the group, not the screen, and tests it in case the
    // group is gone by then.
    eng::Ref<eng::Object> group = _group;
    hide->Play([group] {
      if (group) group->SetActive(false);
    });
  }
  Enlist(false);
}

// Real time keeps the guard working while the game clock is paused. A refused click does not move
// lastTimeClick: after one accepted at 10.0 s, 10.4 is refused and 10.6 accepted.
bool ScreenBase::CanClick() {
  float now = eng::Time::realtimeSinceStartup();
  if (!(now - lastTimeClick > kClickGuardSeconds)) return false;
  lastTimeClick = now;
  if (auto* sound = SoundAndMusicController::gInstance()) sound->PlayClick();
  return true;
}

// ---- actions ---------------------------------------------------------------------------

ScreenBase::Action& ScreenBase::AddAction(const std::string& name, std::function<void()> press, bool focusable) {
  // Adding a name again swaps its press and keeps its widget and place. The returned reference
  // points into a vector, so use it before actions are next added or removed.
  if (Action* a = FindAction(name)) {
    a->press = std::move(press);
    a->focusable = focusable;
    return *a;
  }
  actions_.push_back({name, std::move(press), {}, {}, focusable});
  return actions_.back();
}

void ScreenBase::Bind(const std::string& name, eng::ui::UIRect* widget, bool clicks) {
  Action* a = FindAction(name);
  if (!a) {
    eng::Log::Error(ScreenName() + ": no action " + name + " to give a widget");
    return;
  }
  a->widget = widget;
  if (auto* button = widget && clicks ? widget->GetComponent<eng::ui::Button>() : nullptr) {
    clickLinks_.emplace_back();
    // The action is looked up by name at each click, because the vector may have moved or dropped
    // it since.
    clickLinks_.back() = button->onClick.Subscribe([this, name](const eng::ui::PointerEvent&) {
      if (Action* act = FindAction(name); act && act->press) act->press();
    });
  }
}

ScreenBase::Action* ScreenBase::FindAction(const std::string& name) {
  for (Action& a : actions_)
    if (a.name == name) return &a;
  return nullptr;
}

void ScreenBase::RemoveAction(const std::string& name) {
  std::erase_if(actions_, [&](const Action& a) { return a.name == name; });
}

std::vector<std::string> ScreenBase::ActionNames() const {
  std::vector<std::string> out;
  for (const Action& a : actions_) out.push_back(a.name);
  return out;
}

bool ScreenBase::Reachable(const Action& a) const {
  if (!IsShow) return false;
  if (!a.widget) return true;  // no view: the action is the screen's own
  if (!a.widget->gameObject()->activeInHierarchy()) return false;
  if (auto* button = a.widget->GetComponent<eng::ui::Button>()) return button->interactable && button->isActiveAndEnabled();
  if (auto* slider = a.widget->GetComponent<eng::ui::Slider>()) return slider->interactable;
  return true;
}

bool ScreenBase::Press(const std::string& name) {
  Action* a = FindAction(name);
  if (!a || !a->press || !Reachable(*a)) return false;
  a->press();
  return true;
}

// Tries the remembered action, then the default, then the first reachable one in order of
// declaration. A fallback is remembered in its turn, so the focus stays there when the earlier
// action comes back.
ScreenBase::Action* ScreenBase::Focused() {
  auto reachable = [&](Action* a) { return a && a->focusable && Reachable(*a); };
  if (Action* a = FindAction(focused_); reachable(a)) return a;
  if (Action* a = FindAction(defaultFocus); reachable(a)) {
    focused_ = a->name;
    return a;
  }
  for (Action& a : actions_)
    if (reachable(&a)) {
      focused_ = a.name;
      return &a;
    }
  return nullptr;
}

void ScreenBase::Focus(const std::string& name) { focused_ = name; }

bool ScreenBase::MoveFocus(eng::Vec2 direction) {
  Action* from = Focused();
  if (!from || !from->widget) return false;
  eng::Vec2 at = from->widget->CanvasBounds().Center();
  // The screens are laid out in rows. Up and Down go to the nearest row that way, and in
  // it to the one most in line; Left and Right stay on the row when it has something that
  // way (from Resume, Left is Home beside it, not the switch above), else take the same
  // rule as Up and Down.
  const eng::Rect fromBounds = from->widget->CanvasBounds();
  const bool alongRow = std::fabs(direction.x) > std::fabs(direction.y);
  Action* best = nullptr;
  bool bestOnRow = false;
  float bestScore = std::numeric_limits<float>::max();
  for (Action& a : actions_) {
    if (&a == from || !a.focusable || !a.widget || !Reachable(a)) continue;
    const eng::Rect bounds = a.widget->CanvasBounds();
    eng::Vec2 d = bounds.Center() - at;
    float along = eng::Vec2::Dot(d, direction);
    // For Right, a centre offset of (100, 600) is dropped, as 100 is under a fifth of 600, while
    // (100, 400) passes.
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Not that way, or so far to the side that it is on the same row.
    if (along <= 1 || along < across * 0.2f) continue;
    // On the row means the two boxes overlap in height, asked only for Left and Right.
    const bool onRow = alongRow && bounds.y < fromBounds.y + fromBounds.height && fromBounds.y < bounds.y + bounds.height;
    if (bestOnRow && !onRow) continue;
    // Lower is better: 100 along with 80 across scores 140 and beats 150 straight ahead. The first
    // action found on the row replaces one from outside it whatever the scores.
    float score = along + across * 0.5f;
    if (score < bestScore || (onRow && !bestOnRow)) {
      bestScore = score;
      best = &a;
      bestOnRow = onRow;
    }
  }
  if (!best) return false;
  focused_ = best->name;
  return true;
}

}  // namespace sb
